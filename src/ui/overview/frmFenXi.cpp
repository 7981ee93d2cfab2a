/*
 * A tool window listing 分析表 in a read-only grid. Its query string is borrowed by reference from
 * the caller, so a sort chosen by clicking a heading outlives the window. Requery loads the rows,
 * derives per-column styles and sets column widths. FitGridHeight then sizes the grid, places the
 * label and button and fixes the window size. It reads the column widths Requery set, so it
 * belongs after Requery.
 */
#include "ui/overview/frmFenXi.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

#include "ui/PointScale.h"
#include "ui/history/GridColumnStyle.h"
#include "ui/overview/OverviewQueries.h"

namespace quorvex {
namespace {

constexpr int kFirstFigureColumn = 1;
constexpr int kLastFigureColumn = 5;
constexpr double kNumberColumnWidth = 22.5;  // points
constexpr double kChanceColumnWidth = 54;    // points
constexpr int kCaptionPadding = 12;          // pixels
constexpr int kMargin = 8;                   // pixels: the grid's left offset
// Below the grid the window keeps this many left offsets for the label and the button.
constexpr double kBottomMargins = 7.5;

// Column 0 is hidden, columns 1 to 5 are centred, and columns 1 and 2 get fixed point widths. Each
// check against columns keeps a shorter result from indexing past the vector.
std::vector<GridColumnStyle> OverviewStyles(int columns) {
    std::vector<GridColumnStyle> styles(static_cast<std::size_t>(columns));
    if (columns > 0) styles[0].hidden = true;
    for (int c = kFirstFigureColumn; c <= kLastFigureColumn && c < columns; ++c)
        styles[c].centred = true;
    if (columns > 1) styles[1].widthPoints = kNumberColumnWidth;
    if (columns > 2) styles[2].widthPoints = kChanceColumnWidth;
    return styles;
}

}  // namespace

// The customized hints ask for a title bar without the default window buttons; the 关 闭 button
// closes the window.
frmFenXi::frmFenXi(SQLite::Database& db, std::string& query, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      db_(db),
      query_(query),
      grid_(new QTableView(this)),
      issueLabel_(new QLabel(this)),
      close_(new QPushButton(QStringLiteral("关 闭"), this)) {
    setObjectName(QStringLiteral("frmFenXi"));
    setWindowTitle(QString::fromUtf8(kOverviewTitle));
    // Closing deletes the window; db and query are references, so the caller's objects have to
    // outlive it.
    setAttribute(Qt::WA_DeleteOnClose);

    grid_->setModel(&rows_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height: the font's line height plus 6 pixels.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmFenXi::SortOverview);

    issueLabel_->setObjectName(QStringLiteral("LabelIssue"));
    QFont font = issueLabel_->font();
    font.setPointSize(18);
    font.setBold(true);
    font.setUnderline(true);
    issueLabel_->setFont(font);
    QPalette darkRed = issueLabel_->palette();
    darkRed.setColor(QPalette::WindowText, QColor(192, 0, 0));
    issueLabel_->setPalette(darkRed);

    connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

void frmFenXi::SetIssueLabel(IssueNo target) {
    issueLabel_->setText(QStringLiteral("第%1期").arg(target));
    issueLabel_->adjustSize();
}

void frmFenXi::Requery() {
    rows_.Load(db_, query_);
    // Styles follow the load because their count comes from the columns just read.
    rows_.SetStyles(OverviewStyles(rows_.columnCount()));
    ApplyOverviewLayout();
}

void frmFenXi::SortOverview(int column) {
    query_ = SortOverviewQuery(column, query_);
    Requery();
}

void frmFenXi::ApplyOverviewLayout() {
    const PointScale scale(*grid_);
    const QFontMetrics header(grid_->horizontalHeader()->font());
    for (int c = 0; c < rows_.columnCount(); ++c) {
        const GridColumnStyle& style = rows_.Style(c);
        grid_->setColumnHidden(c, style.hidden);
        // A column with widthPoints is converted to pixels through PointScale. Any other column
        // gets its caption's advance plus 12 pixels of padding.
        grid_->setColumnWidth(
            c, style.widthPoints
                   ? scale.WidthToPixels(*style.widthPoints)
                   : header.horizontalAdvance(rows_.ColumnNames()[c]) + kCaptionPadding);
    }
}

void frmFenXi::FitGridHeight(int height, int screenRoom) {
    // The strip below the grid is 7.5 × 8 = 60 pixels.
    const int bottom = static_cast<int>(kBottomMargins * kMargin);
    // A window taller than the screen would hide its own button; the grid scrolls instead.
    height = std::max(0, std::min(height, screenRoom - kMargin - bottom));
    // The width is the frame on both sides, the always-on vertical scroll bar and every visible
    // column, so no horizontal scrolling is needed.
    int gridWidth = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < rows_.columnCount(); ++c) {
        if (!grid_->isColumnHidden(c)) gridWidth += grid_->columnWidth(c);
    }
    grid_->setGeometry(kMargin, kMargin, gridWidth, height);

    issueLabel_->adjustSize();
    close_->resize(close_->sizeHint());
    // QRect::bottom() is the last pixel row, so adding 1 gives the first row under the grid (8 +
    // height).
    const int barTop = grid_->geometry().bottom() + 1;
    // The label and the button are each centred vertically in the 60-pixel strip; the button's
    // right edge lines up with the grid's.
    issueLabel_->move(kMargin, barTop + (bottom - issueLabel_->height()) / 2);
    close_->move(grid_->geometry().right() + 1 - close_->width(),
                 barTop + (bottom - close_->height()) / 2);
    setFixedSize(gridWidth + 2 * kMargin, grid_->geometry().top() + height + bottom);
}

}  // namespace quorvex
