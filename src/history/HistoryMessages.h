#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace quorvex {

struct HistoryImportPlan;

// The texts the history page, the tools page and quorvex-cli show for the outcomes of the
// history's changes (HistoryDriver).
inline constexpr const char* kInvalidDrawEntryMessage = "输入有误或不完整,请核对后重新输入!";
inline constexpr const char* kUpdateSucceededMessage = "已成功更新!";
inline constexpr const char* kUpdateFetchFailedMessage = "服务器忙或网络链接断开,无法完成更新!";
inline constexpr const char* kDrawSaveFailedMessage = "保存开奖数据失败,数据未更改!";
inline constexpr const char* kDrawRemovalFailedMessage = "删除开奖数据失败,数据未更改!";
inline constexpr const char* kUpdateFoundNoDrawMessage =
    "更新内容中没有找到所查期号的开奖数据,历史记录未作更改!";
inline constexpr const char* kHistoryFileUnreadableMessage = "无法导入历史数据文件：";
inline constexpr const char* kIssueTooLargeMessage = "期号不能大于2147483646,请核对后重新输入!";

// A draw to remove is not stored. The window never says it: it only offers the rows it
// shows, and one gone meanwhile just needs the page brought up to date; quorvex-cli is given
// the issue, so it tells the player the command did nothing.
std::string DrawNotStoredMessage(std::int64_t issue);

// Asked before importing a file whose lines are mostly refused.
std::string MostLinesRefusedQuestion(const HistoryImportPlan& plan);

// After the stored draws were written to target.
std::string HistoryExportedMessage(std::size_t draws, const std::filesystem::path& target);

}  // namespace quorvex
