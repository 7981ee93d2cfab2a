/*
 * A read-only, row-selecting table view over TicketGridModel that remembers one issue number
 * across refreshes. Each refresh resets the model and loses the current row. The model's
 * OrderChanged signal then resets the column widths and makes the first row of the remembered
 * issue current again. Issue numbers are parsed from the display text of the 总期数 cell of the
 * current row.
 */
#include "ui/tickets/TicketGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "model/LeadingNumber.h"
#include "ui/PointScale.h"

namespace quorvex {
namespace {

// 序号, 总期数, 号码1..7, 基本号中, 特别号中, 奖级, in points.
constexpr std::array<double, 12> kColumnWidths = {30, 41.25, 28, 28, 28, 28,
                                                  28, 28,    28, 45, 45, 45};

}  // namespace

TicketGrid::TicketGrid(TicketGridModel::Source source, QWidget* parent)
    : QTableView(parent), model_(std::move(source)) {
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Fixed row heights let the view place millions of rows without measuring any.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font's line height plus 6 pixels of padding, the same for every row.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Both slots run on every new order, after the model reset has already cleared the current
    // index.
    connect(&model_, &TicketGridModel::OrderChanged, this, &TicketGrid::ApplyColumnWidths);
    connect(&model_, &TicketGridModel::OrderChanged, this, &TicketGrid::ShowKeptIssue);
    // Follows the player's own choice of row; a row whose issue reads 0 leaves the kept issue as
    // it was.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid()) return;
                if (const IssueNo issue = CurrentRowIssue(); issue != 0) keptIssue_ = issue;
            });
}

void TicketGrid::RefreshTicketGrid(bool emptyView) {
    model_.Refresh(emptyView);
}

void TicketGrid::ApplyColumnWidths() {
    const PointScale scale(*this);
    for (int c = 0; c < model_.columnCount() && c < static_cast<int>(kColumnWidths.size()); ++c)
        setColumnWidth(c, scale.WidthToPixels(kColumnWidths[c]));
    // 30 points hold a 序号 of four digits; a large pick numbers its tickets into the
    // millions, and an elided 序号 is no use to a player reading out tickets.
    const QString widestSerial(QString::number(model_.rowCount()).size(), QLatin1Char('8'));
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // Text advance plus the focus margin on both sides, plus one pixel, rounded up.
    const int needed = static_cast<int>(
        std::ceil(QFontMetricsF(font()).horizontalAdvance(widestSerial) + 2 * margin + 1));
    // The serial column only ever widens past its point width; it is never narrowed.
    if (model_.columnCount() > 0) setColumnWidth(0, std::max(columnWidth(0), needed));
}

IssueNo TicketGrid::CurrentGridIssue() {
    // First try the kept issue's row; failing that, make row 0 current.
    if (CurrentRowIssue() == 0) ShowKeptIssue();
    IssueNo issue = CurrentRowIssue();
    if (issue == 0 && model_.rowCount() > 0) {
        setCurrentIndex(model_.index(0, 0));
        issue = CurrentRowIssue();
    }
    return issue;
}

void TicketGrid::KeepIssue(IssueNo issue) {
    keptIssue_ = issue;
    ShowKeptIssue();
}

void TicketGrid::ShowKeptIssue() {
    if (keptIssue_ == 0 || CurrentRowIssue() == keptIssue_) return;
    // Row index of the kept issue's first row, the sum of the counts before it; e.g. counts
    // (2006041, 300), (2006042, 500) with 2006042 kept give row 300.
    std::int64_t first = 0;
    for (const auto& [issue, rows] : model_.IssueCounts()) {
        if (issue == keptIssue_) {
            // Keeps the index inside the model should the counts run past its rows.
            if (first < model_.rowCount())
                setCurrentIndex(model_.index(static_cast<int>(first), 0));
            return;
        }
        first += rows;
    }
}

IssueNo TicketGrid::ShownIssue() const {
    const IssueNo current = CurrentRowIssue();
    // Row 0's issue comes from the first count entry, so this const call never fetches a page.
    if (current != 0 || model_.IssueCounts().empty()) return current;
    return model_.IssueCounts().front().first;
}

IssueNo TicketGrid::CurrentRowIssue() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return 0;
    const QModelIndex cell =
        model_.index(current.row(), model_.ColumnIndex(QStringLiteral("总期数")));
    const std::int64_t value =
        RoundHalfEven(LeadingNumber(cell.data(Qt::DisplayRole).toString().toStdString()));
    if (value < std::numeric_limits<IssueNo>::min() || value > std::numeric_limits<IssueNo>::max())
        return 0;
    return static_cast<IssueNo>(value);
}

}  // namespace quorvex
