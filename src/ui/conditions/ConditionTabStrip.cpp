#include "ui/conditions/ConditionTabStrip.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QToolButton>

#include "filters/ConditionCatalogue.h"

namespace quorvex {
namespace {

// The first tab of each row; the rows keep the catalogue's order.
constexpr std::array<int, 3> kRowStarts{1, 9, 13};
constexpr int kWidestRow = 8;
constexpr int kTabPadding = 12;  // pixels: the style's padding and border on both sides

int RowOf(int n) {
    return n >= kRowStarts[2] ? 2 : n >= kRowStarts[1] ? 1 : 0;
}

QString TabCaption(int n) {
    return QString::fromUtf8(n == kWheelTab ? kWheelTabCaption
                                            : ConditionCatalogue::Entry(n).tabCaption);
}

QString TabKey(int n) {
    return QString::fromUtf8(n == kWheelTab ? kWheelTabKey : ConditionCatalogue::Entry(n).tabKey);
}

}  // namespace

ConditionTabStrip::ConditionTabStrip(QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    QFont boldFont = font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(1);
    grid->setVerticalSpacing(1);
    for (int n = 1; n <= kTabs; ++n) {
        auto* tab = new QToolButton(this);
        tab->setText(TabCaption(n));
        tab->setObjectName(TabKey(n));
        tab->setCheckable(true);
        tab->setFocusPolicy(Qt::NoFocus);
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Room for the caption in bold, so choosing a tab never moves the others.
        tab->setMinimumWidth(bold.horizontalAdvance(tab->text()) + kTabPadding);
        group_->addButton(tab, n);
        const int row = RowOf(n);
        // The shorter rows spread their tabs over the width of the first one.
        const int tabsInRow = row == 0 ? kWidestRow : 4;
        const int span = kWidestRow / tabsInRow;
        grid->addWidget(tab, row, (n - kRowStarts[row]) * span, 1, span);
        tabs_[n - 1] = tab;
    }
    // The chosen tab stands out as the open one, joined to the face under it.
    setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid #9a969a; border-radius: 2px; padding: 2px 4px;"
        " background: #e4e1e4; }"
        " QToolButton:checked { background: #ffffff; border-color: #505050; font-weight: bold; }"));
    tabs_[0]->setChecked(true);
    connect(group_, &QButtonGroup::idClicked, this, &ConditionTabStrip::TabClicked);
}

int ConditionTabStrip::Selected() const {
    return group_->checkedId();
}

}  // namespace quorvex
