#pragma once

namespace quorvex {

// The condition page's texts; a message starts with the caption of what it is about.
inline constexpr const char* kRangeAppliedSuffix = "完成！";
inline constexpr const char* kRangeRefusedSuffix = "失败！请检查所设置的条件是否有冲突或在范围内！";
inline constexpr const char* kEmptyCustomZoneSuffix = "内无号码,请先设置区间内的号码!！";
inline constexpr const char* kNoSettingText = "无设置!";
inline constexpr const char* kPipelineBusyOnConditionsMessage =
    "号码正在处理中！为保证运算的准确性,请不要更改各项条件的设置(可以查看)！";

// What "分析..." says when there is nothing it could show.
inline constexpr const char* kAnalysisRunningMessage = "号码分析正在进行中,请稍候再试！";
inline constexpr const char* kNoDrawsToAnalyseMessage = "还没有开奖记录,无法分析各号码的开出机率！";
inline constexpr const char* kAnalysisFailedMessage = "号码分析失败,无法读取开奖记录！";

}  // namespace quorvex
