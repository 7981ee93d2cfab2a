#pragma once

#include <string>

#include "history/OnlineUpdate.h"
#include "history/StoreDraws.h"
#include "seams/Dialogs.h"

namespace quorvex {

// What the history page shows while an update fetches its text.
inline constexpr const char* kFetchingUpdateText = "正在获取更新内容...";

// The line the history page shows while draws are stored: how many of how many, and the
// issue reached.
std::string StoreProgressText(const StoreDrawsProgress& progress);

struct UpdateMessage {
    std::string text;
    MessageIcon icon = MessageIcon::None;
};

// The message that tells the player how an online update ended, naming the real cause
// when it stored nothing.
UpdateMessage DescribeUpdate(const OnlineUpdateResult& result);

}  // namespace quorvex
