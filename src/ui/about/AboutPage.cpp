/*
 * Builds the about page: a sunken panel holding the bold title and a clickable help line,
 * re-centred in the page on every resize. A click on the help line is passed on as HelpRequested;
 * the page itself shows no help. Lengths go through PointScale, so CentredPanel works in points
 * and its result is turned back into pixels.
 */
#include "ui/about/AboutPage.h"

#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "ui/ClickLabel.h"
#include "ui/MainWindowLayout.h"
#include "ui/PointScale.h"

namespace quorvex {
namespace {

// Least room between the page's top and the panel, handed to CentredPanel.
constexpr double kPanelMinTop = 7.5;  // points

}  // namespace

AboutPage::AboutPage(QWidget* parent)
    : QWidget(parent),
      panel_(new QFrame(this)),
      title_(new QLabel(panel_)),
      help_(new ClickLabel(panel_)) {
    panel_->setFrameShape(QFrame::StyledPanel);
    panel_->setFrameShadow(QFrame::Sunken);

    title_->setObjectName(QStringLiteral("LabelappVer"));
    title_->setAlignment(Qt::AlignCenter);
    QFont titleFont = title_->font();
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    title_->setFont(titleFont);

    help_->setObjectName(QStringLiteral("LabelHelp"));
    help_->setCursor(Qt::PointingHandCursor);
    // Plain text, so the line is never read as markup.
    help_->setTextFormat(Qt::PlainText);
    help_->setText(QStringLiteral(">>>>>>>>点这里查看使用帮助<<<<<<<<"));
    help_->setAlignment(Qt::AlignCenter);
    QPalette linkColour = help_->palette();
    // A blue text colour makes the line look like a link.
    linkColour.setColor(QPalette::WindowText, QColor(0, 0, 192));
    help_->setPalette(linkColour);
    connect(help_, &ClickLabel::clicked, this, &AboutPage::HelpRequested);

    // The margins and spacing set here make up the panel's size hint, which resizeEvent keeps as
    // the panel's size.
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(40, 24, 40, 24);
    column->setSpacing(18);
    column->addWidget(title_);
    column->addWidget(help_);
}

void AboutPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const PointScale scale(*this);
    // Only the panel's position follows the page; its size stays its size hint.
    panel_->setGeometry(scale.ToPixels(
        CentredPanel(scale.ToPoints(size()), scale.ToPoints(panel_->sizeHint()), kPanelMinTop)));
}

}  // namespace quorvex
