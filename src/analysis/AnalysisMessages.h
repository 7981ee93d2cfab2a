#pragma once

namespace quorvex {

// What an analysis the player asked for says when there is nothing it could show.
inline constexpr const char* kAnalysisRunningMessage = "号码分析正在进行中,请稍候再试！";
inline constexpr const char* kNoDrawsToAnalyseMessage = "还没有开奖记录,无法分析各号码的开出机率！";
inline constexpr const char* kAnalysisFailedMessage = "号码分析失败,无法读取开奖记录！";

}  // namespace quorvex
