#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/Numbers.h"
#include "pipeline/BestResult.h"
#include "pipeline/PrizeTable.h"

// What the ticket page's steps tell the player: their prompts, the captions of the page's
// frame while they run, and their closing messages. The steps' own cores (CheckDraw,
// PickBest, the wheel, ...) tell their own faults.
namespace quorvex::driver_texts {

inline constexpr const char* kCrLf = "\r\n";

inline constexpr const char* kIssuePrompt =
    "请输入期号：\r\n\r\n[注意,由于不同期号对应的历史数据不同,其过滤缩水后的结果也会不相同！]";
inline constexpr const char* kCountPrompt = "您希望精选出多少注号码？";
inline constexpr const char* kBudgetPrompt =
    "请输入优化缩水寻找更少号码的时间(秒)：\r\n\r\n"
    "[时间越长,找到的号码可能越少；中途可以'停止',保留已找到的最好结果]";
inline constexpr const char* kRangePrompt =
    "请输入要核对的期号范围(例如 2024001-2024050)：\r\n\r\n"
    "[用上表中当前这一期的号码,与历史记录中这些期的开奖号码核对,看看会中什么奖]";

inline constexpr const char* kGeneratingCaption = "初始化进行中。。。。。。";
inline constexpr const char* kFilteringCaption = "过滤缩水进行中。。。。。。";
inline constexpr const char* kPassCaption = "过滤进行中...";
inline constexpr const char* kWheelCaption =
    "正在进行缩水处理,这将花费较长的时间(具体跟机器速度、号码多少有关),请耐心等待。。。";
inline constexpr const char* kPickingCaption = "正在为您挑选号码。。。。。。";
inline constexpr const char* kExportingCaption = "导出进行中。。。。。。";
inline constexpr const char* kCheckingCaption = "开奖核对进行中。。。。。。";
inline constexpr const char* kSmallerWheelCaption = "优化缩水进行中。。。。。。";
inline constexpr const char* kRangeCheckingCaption = "多期核对进行中。。。。。。";
inline constexpr const char* kAssemblingCaption = "正在生成Excel文件。。。。。。";
inline constexpr const char* kCountingCaption = "正在统计该期号码。。。。。。";
inline constexpr const char* kDeletingWheeledCaption = "正在删除缩水去掉的号码。。。。。。";
inline constexpr const char* kDeletingUnpickedCaption = "正在删除未选中的号码。。。。。。";
inline constexpr const char* kDeletingAllCaption = "正在删除全部记录。。。。。。";

inline constexpr const char* kNothingToFilter = "无号码要过滤缩水！请先'初始化'！";
inline constexpr const char* kPassDone = "：过滤完成，过滤后余 ";
inline constexpr const char* kPassStopped = "：已停止,本条件未过滤完,未删除任何号码！";
inline constexpr const char* kNoWheel =
    "全部条件过滤完成(详细请看右边的操作提示栏)！你选择了“不缩水”.全部的过滤缩水操作完成！";
inline constexpr const char* kWheelNext = "全部条件过滤完成(详细请看右边的操作提示栏)！下一步保 ";
inline constexpr const char* kNothingToPick =
    "现在还没有号码可供挑选！(请先'初始化'然后'过滤缩水'再试.)";
inline constexpr const char* kConfirmDelete = "确认要删除全部记录吗？";
inline constexpr const char* kExportStopped = "已停止：导出未完成,没有写入文件,日志表未改动！";
inline constexpr const char* kNoPrize = "开奖核对完成！无号码中！";
// What a stop cut short, for StoppedText.
inline constexpr const char* kFilterStopped = "过滤缩水未完成,未删除任何号码";
inline constexpr const char* kWheelNotRun = "全部条件过滤完成,缩水未进行";
inline constexpr const char* kScoringStopped = "评分未完成,未删除任何号码";
inline constexpr const char* kPickStopped = "精选号码未完成,未删除任何号码";
inline constexpr const char* kCheckStopped = "开奖核对未完成,未写入任何核对结果";
// Failures of the driver's own statements; the steps tell the player about theirs.
inline constexpr const char* kStepFailed = "数据库操作失败,本次操作未能完成！";

// What a stop cut short, with the tickets the issue really holds now.
std::string StoppedText(const std::string& what, std::int32_t left, const std::string& detail);

// One pass of the filter: its tip line, stopped or with the tickets it left.
std::string PassLine(const std::string& condition, bool cut, std::int32_t left);
std::string WheelNextText(int N);
std::string WheelDoneText(int N, std::int32_t kept);
std::string PickedText(std::int32_t picked);

// The praise, and the marks after the level, grow with the numbers of the draw the best
// ticket holds, up to three.
std::string CheckMessage(const BestResult& best, const PrizeTable& prizes);
// What the checked tickets won, per prize level, after the check's closing message.
std::string PrizesText(const std::string& fault, const std::string& counts, std::int32_t tickets);
std::string RangeCheckedText(bool stopped, std::int64_t draws, const std::string& total);

// The export's file could not be written; shortage says what room the disk lacks, if it does.
std::string ExportFailedText(const std::string& file, const std::string& shortage);

std::string BadBudgetText(const std::string& answer);
std::string BadRangeText(const std::string& answer);

// The question a step puts once it has found damaged rows in the issue (in the whole
// table, without one).
std::string DamagedRowsText(std::optional<IssueNo> issue, std::int64_t damaged);

}  // namespace quorvex::driver_texts
