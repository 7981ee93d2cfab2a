#include "ui/history/HistoryGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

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
    // A row is what the player acts on (removing its draw), so one at a time.
    setSelectionMode(QAbstractItemView::SingleSelection);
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

std::optional<std::int64_t> HistoryGrid::SelectedIssue() const {
    const QModelIndexList cells = selectionModel()->selectedIndexes();
    const int issueColumn = model_.ColumnIndex(QStringLiteral("总期数"));
    if (cells.isEmpty() || issueColumn < 0) return std::nullopt;
    bool isNumber = false;
    const std::int64_t issue =
        model_.index(cells.front().row(), issueColumn).data().toString().toLongLong(&isNumber);
    return isNumber ? std::optional(issue) : std::nullopt;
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
        const int width = style.widthPoints ? scale.WidthToPixels(*style.widthPoints)
                                            : std::max(captionWidth, kMinimumColumnWidth);
        setColumnWidth(c, std::max(width, CellWidthFor(style.widestText)));
    }
}

int HistoryGrid::CellWidthFor(const QString& text) const {
    if (text.isEmpty()) return 0;
    // The item delegate keeps this margin on either side of a cell's text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int gridLine = showGrid() ? 1 : 0;
    const int textWidth =
        static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text)));
    return textWidth + 2 * margin + gridLine;
}

void HistoryGrid::MoveToLastRow() {
    const int last = model_.rowCount() - 1;
    if (last < 0) return;
    int column = 0;
    while (column < model_.columnCount() && isColumnHidden(column)) ++column;
    // Current but not selected, so the newest draw shows in its columns' colours.
    selectionModel()->setCurrentIndex(model_.index(last, column), QItemSelectionModel::Clear);
    // The new column widths decide whether a horizontal scroll bar takes room from the rows;
    // settled first, the newest row ends up in full view rather than half under that bar.
    updateGeometries();
    scrollToBottom();
}

void HistoryGrid::resizeEvent(QResizeEvent* event) {
    // A grid showing the newest draw keeps showing it when the window is maximised or
    // resized; one the player scrolled elsewhere stays where it is.
    const QScrollBar* rows = verticalScrollBar();
    const bool showingNewest = rows->value() == rows->maximum();
    QTableView::resizeEvent(event);
    if (showingNewest) scrollToBottom();
}

}  // namespace quorvex
