#include "ui/history/HistoryGrid.h"

#include <QHeaderView>

#include "ui/PointScale.h"
#include "ui/history/HistoryGridStyles.h"

namespace quorvex {

namespace {

constexpr const char* kRecordQuery = "SELECT * FROM 历史记录 ORDER BY 总期数 ASC";
constexpr const char* kChartQuery = "SELECT * FROM 号码分布";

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
    const int defaultWidth = horizontalHeader()->defaultSectionSize();
    for (int c = 0; c < model_.columnCount(); ++c) {
        const GridColumnStyle& style = model_.Style(c);
        setColumnHidden(c, style.hidden);
        setColumnWidth(c, style.widthPoints ? scale.WidthToPixels(*style.widthPoints)
                                            : defaultWidth);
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
