#pragma once

namespace quorvex {

// What the filter pass of a history condition (5, 6, 7) reports when no draw lies before the
// issue, so it can measure nothing.
inline const char* HistoryShortfallText(int n) {
    switch (n) {
        case 5:
            return "历史记录不足,邻号过滤失败！";
        case 6:
            return "历史记录不足,重号过滤失败！";
        default:
            return "历史记录不足,温度值过滤失败！";
    }
}

}  // namespace quorvex
