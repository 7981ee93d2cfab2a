/*
 * Checks the text and icon shown after an online update, one case per UpdateOutcome, and the
 * progress line shown while draws are stored. Result builds an OnlineUpdateResult from only the
 * fields a case needs and leaves the rest at their defaults.
 */
#include <gtest/gtest.h>

#include <string>

#include "history/UpdateMessages.h"
#include "store/LatestIssue.h"

namespace quorvex {
namespace {

OnlineUpdateResult Result(UpdateOutcome outcome, int found = 0, IssueNo failedIssue = 0,
                          std::string cause = {}) {
    OnlineUpdateResult result;
    result.outcome = outcome;
    result.found = found;
    result.failedIssue = failedIssue;
    result.cause = std::move(cause);
    return result;
}

TEST(DescribeUpdateTest, NamesWhatHappenedToTheHistory) {
    // damagedIssue is set after Result, and the expected text is whatever DamagedIssueMessage
    // gives for that issue.
    OnlineUpdateResult damaged = Result(UpdateOutcome::DamagedHistory);
    damaged.damagedIssue = 3'000'000'000;
    // The two StoreFailed cases differ in failedIssue: with 2006078 the text names the draw, and
    // with 0 it names none, as when the commit itself fails.
    const struct {
        const char* name;
        OnlineUpdateResult result;
        std::string text;
        MessageIcon icon;
    } cases[] = {
        {"stored", Result(UpdateOutcome::Stored, 2000), "已成功更新!", MessageIcon::Information},
        {"no draw", Result(UpdateOutcome::FoundNoDraw),
         "更新内容中没有找到所查期号的开奖数据,历史记录未作更改!", MessageIcon::Information},
        {"nothing fetched", Result(UpdateOutcome::FetchFailed),
         "服务器忙或网络链接断开,无法完成更新!", MessageIcon::Error},
        {"too large", Result(UpdateOutcome::TextTooLarge),
         "更新内容大于 4 MB 的上限,无法完成更新!请检查更新地址(UpdateUrl)是否指向开奖数据文件。"
         "历史记录未作更改。",
         MessageIcon::Error},
        {"damaged", damaged, DamagedIssueMessage(3'000'000'000), MessageIcon::Error},
        {"unreadable", Result(UpdateOutcome::HistoryUnreadable, 0, 0, "原因：disk I/O error"),
         "已取得更新内容,但读取历史记录失败,无法完成更新!历史记录未作更改。\r\n\r\n"
         "原因：disk I/O error",
         MessageIcon::Error},
        {"a draw not stored", Result(UpdateOutcome::StoreFailed, 2010, 2006078, "原因：refused"),
         "保存第 2006078 期开奖数据失败,本次找到的 2010 期开奖数据都没有保存,历史记录未作更改!"
         "\r\n\r\n原因：refused",
         MessageIcon::Error},
        {"the commit failed", Result(UpdateOutcome::StoreFailed, 12, 0, "原因：disk I/O error"),
         "保存开奖数据失败,本次找到的 12 期开奖数据都没有保存,历史记录未作更改!\r\n\r\n"
         "原因：disk I/O error",
         MessageIcon::Error},
    };
    for (const auto& c : cases) {
        const UpdateMessage message = DescribeUpdate(c.result);
        EXPECT_EQ(message.text, c.text) << c.name;
        EXPECT_EQ(message.icon, c.icon) << c.name;
    }
}

TEST(StoreProgressTextTest, SaysHowManyOfHowManyAndTheIssueReached) {
    // The three values are drawn from stored, total and the issue reached: 1000 of 2000, at
    // 2006078.
    EXPECT_EQ(StoreProgressText({1000, 2000, 2006078}),
              "正在保存开奖数据：已保存 1000/2000 期,已到第 2006078 期");
}

}  // namespace
}  // namespace quorvex
