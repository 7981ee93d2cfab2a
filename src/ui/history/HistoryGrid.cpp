#include "ui/history/HistoryGrid.h"

#include <QHeaderView>

#include <algorithm>

#include "ui/PointScale.h"
#include "ui/history/HistoryGridStyles.h"

namespace quorvex {

namespace {

constexpr const char* kRecordQuery = "SELECT * FROM 历史记录 ORDER BY 总期数 ASC";
constexpr const char* kChartQuery = "SELECT * FROM 号码分布";
constexpr int kCaptionPadding = 12;      // pixels
constexpr int kMinimumColumnWidth = 24;  // pixels

}  // namespace

HistoryGrid::HistoryGrid(QWidget* parent) : QTableView(parent) {
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Fixed row heights keep scrolling through thousands of draws instant.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

void HistoryGrid::ShowHistoryGrid(int mode, SQLite::Database* main,
                                  SQLite::Database* distribution) {
    mode_ = mode;
    SQLite::Database* source = mode == kChartMode ? distribution : main;
    if (source == nullptr) {
        model_.Clear();
        return;
    }
    model_.Load(*source, mode == kChartMode ? kChartQuery : kRecordQuery);
    model_.SetStyles(mode == kChartMode ? ChartModeStyles(model_.ColumnNames())
                                        : RecordModeStyles(model_.ColumnNames()));
    ApplyStyles();
    MoveToLastRow();
}

void HistoryGrid::ApplyStyles() {
    const PointScale scale(*this);
    const QFontMetrics header(horizontalHeader()->font());
    for (int c = 0; c < model_.columnCount(); ++c) {
        const GridColumnStyle& style = model_.Style(c);
        setColumnHidden(c, style.hidden);
        // A column without a width of its own is as wide as its caption, so the record
        // mode's statistics fit on a screen and chart mode's number columns stay narrow.
        const int captionWidth =
            header.horizontalAdvance(model_.ColumnNames()[c]) + kCaptionPadding;
        setColumnWidth(c, style.widthPoints ? scale.WidthToPixels(*style.widthPoints)
                                            : std::max(captionWidth, kMinimumColumnWidth));
    }
}

void HistoryGrid::MoveToLastRow() {
    const int last = model_.rowCount() - 1;
    if (last < 0) return;
    int column = 0;
    while (column < model_.columnCount() && isColumnHidden(column)) ++column;
    setCurrentIndex(model_.index(last, column));
    scrollToBottom();
}

}  // namespace quorvex
