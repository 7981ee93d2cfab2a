#include "model/CaiPiao.h"

#include <algorithm>

#include "model/Features.h"

namespace quorvex {

namespace {

constexpr int kPreviousDraw = 1;
constexpr int kMostDrawsRemembered = HistoryWindow::kRows - 1;

bool RowHolds(const HistoryWindow& window, int row, std::int32_t number) {
    for (int column = 1; column <= HistoryWindow::kColumns; ++column)
        if (window(row, column) == number) return true;
    return false;
}

bool RowHoldsNeighbourOf(const HistoryWindow& window, int row, std::int32_t number) {
    for (int column = 1; column <= HistoryWindow::kColumns; ++column) {
        const std::int32_t drawn = window(row, column);
        if (drawn - 1 == number || drawn + 1 == number) return true;
    }
    return false;
}

}  // namespace

void CaiPiao::SetHistoryRcord(const HistoryWindow& window) {
    window_ = window;
    historyLoaded_ = true;
    ready_ = false;
}

std::int32_t CaiPiao::TemperatureN(std::int32_t loadedDraws) const {
    if (loadedDraws < 1) return 0;
    const int rows = std::min(loadedDraws, kMostDrawsRemembered);
    std::int32_t temperature = 0;
    for (auto number : Measured())
        for (int row = 1; row <= rows; ++row) temperature += RowHolds(window_, row, number) ? 1 : 0;
    return temperature;
}

std::int32_t CaiPiao::ChongHaoGeSu() const {
    std::int32_t repeats = 0;
    for (auto number : Measured()) repeats += RowHolds(window_, kPreviousDraw, number) ? 1 : 0;
    return repeats;
}

std::int32_t CaiPiao::ac() const {
    return TicketAcValue(Measured());
}

std::int32_t CaiPiao::LinHaoGeSu() const {
    std::int32_t neighbours = 0;
    for (auto number : Measured())
        neighbours += RowHoldsNeighbourOf(window_, kPreviousDraw, number) ? 1 : 0;
    return neighbours;
}

std::int32_t CaiPiao::LianHaoGeSu() const {
    return TicketConsecutiveCount(Measured());
}

std::int32_t CaiPiao::JiShu() const {
    return TicketOddCount(Measured());
}

std::int32_t CaiPiao::KuaDu() const {
    return TicketSpan(Measured());
}

std::int32_t CaiPiao::HeZhi() const {
    return TicketSum(Measured());
}

}  // namespace quorvex
