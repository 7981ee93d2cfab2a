#pragma once

namespace quorvex {

// The condition page's texts; a message starts with the caption of what it is about.
inline constexpr const char* kEmptyCustomZoneSuffix = "内无号码,请先设置区间内的号码!！";
inline constexpr const char* kNoSettingText = "无设置!";
inline constexpr const char* kPipelineBusyOnConditionsMessage =
    "号码正在处理中！为保证运算的准确性,请不要更改各项条件的设置(可以查看)！";

}  // namespace quorvex
