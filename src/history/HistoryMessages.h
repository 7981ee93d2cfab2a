#pragma once

namespace quorvex {

// The texts the history page shows for the outcomes the core reports.
inline constexpr const char* kInvalidDrawEntryMessage = "输入有误或不完整,请核对后重新输入!";
inline constexpr const char* kUpdateSucceededMessage = "已成功更新!";
inline constexpr const char* kUpdateFetchFailedMessage = "服务器忙或网络链接断开,无法完成更新!";
inline constexpr const char* kDrawSaveFailedMessage = "保存开奖数据失败,数据未更改!";
inline constexpr const char* kDrawRemovalFailedMessage = "删除开奖数据失败,数据未更改!";
inline constexpr const char* kUpdateFoundNoDrawMessage =
    "更新内容中没有找到所查期号的开奖数据,历史记录未作更改!";
inline constexpr const char* kHistoryFileUnreadableMessage = "无法导入历史数据文件：";
inline constexpr const char* kIssueTooLargeMessage = "期号不能大于2147483646,请核对后重新输入!";

}  // namespace quorvex
