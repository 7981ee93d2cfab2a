/*
 * Turns how an online update ended into the player's message and icon, with stored and no-draw
 * outcomes shown as information and the rest as errors. It also builds the progress line shown
 * while draws are stored.
 */
#include "history/UpdateMessages.h"

#include "history/HistoryMessages.h"
#include "history/UpdateFetch.h"
#include "store/DiskFull.h"
#include "store/LatestIssue.h"

namespace quorvex {

namespace {

// An empty line between the message and its cause.
constexpr const char* kParagraph = "\r\n\r\n";

std::string TooLargeMessage() {
    return "更新内容大于 " + MegabytesText(kMaxUpdateTextBytes) +
           " 的上限,无法完成更新!请检查更新地址(UpdateUrl)是否指向开奖数据文件。历史记录未作更改。";
}

std::string HistoryUnreadableMessage(const std::string& cause) {
    return std::string("已取得更新内容,但读取历史记录失败,无法完成更新!历史记录未作更改。") +
           kParagraph + cause;
}

std::string StoreFailedMessage(const OnlineUpdateResult& result) {
    // failedIssue 0 means the failure came before the first draw or at the commit, so no issue is
    // named; 1234 gives 第 1234 期.
    const std::string which =
        result.failedIssue == 0 ? "" : "第 " + std::to_string(result.failedIssue) + " 期";
    std::string text = "保存" + which + "开奖数据失败,本次找到的 " + std::to_string(result.found) +
                       " 期开奖数据都没有保存,历史记录未作更改!";
    // A failure whose cause could not be put into words gets no cause paragraph.
    if (!result.cause.empty()) text += kParagraph + result.cause;
    return text;
}

}  // namespace

std::string StoreProgressText(const StoreDrawsProgress& progress) {
    // Stored 3 of 10 up to issue 2051 reads 已保存 3/10 期,已到第 2051 期.
    return "正在保存开奖数据：已保存 " + std::to_string(progress.stored) + "/" +
           std::to_string(progress.total) + " 期,已到第 " + std::to_string(progress.issue) + " 期";
}

UpdateMessage DescribeUpdate(const OnlineUpdateResult& result) {
    switch (result.outcome) {
        case UpdateOutcome::Stored:
            return {kUpdateSucceededMessage, MessageIcon::Information};
        case UpdateOutcome::FoundNoDraw:
            return {kUpdateFoundNoDrawMessage, MessageIcon::Information};
        case UpdateOutcome::FetchFailed:
            return {kUpdateFetchFailedMessage, MessageIcon::Error};
        case UpdateOutcome::TextTooLarge:
            return {TooLargeMessage(), MessageIcon::Error};
        case UpdateOutcome::DamagedHistory:
            return {DamagedIssueMessage(result.damagedIssue), MessageIcon::Error};
        case UpdateOutcome::HistoryUnreadable:
            return {HistoryUnreadableMessage(result.cause), MessageIcon::Error};
        case UpdateOutcome::StoreFailed:
            return {StoreFailedMessage(result), MessageIcon::Error};
    }
    // Reached only with a value outside the enumerators, which is told as a failed fetch.
    return {kUpdateFetchFailedMessage, MessageIcon::Error};
}

}  // namespace quorvex
