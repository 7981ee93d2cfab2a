#include "ui/tools/ToolsPage.h"

#include <QGroupBox>
#include <QResizeEvent>

#include "ui/MainWindowLayout.h"
#include "ui/PointScale.h"

namespace quorvex {
namespace {

constexpr double kPanelMinTop = 5;  // points
// The panel leaves a margin of the page around it.
constexpr double kPanelShare = 0.9;

}  // namespace

ToolsPage::ToolsPage(QWidget* parent)
    : QWidget(parent), panel_(new QGroupBox(QStringLiteral("实用工具"), this)) {
    panel_->setObjectName(QStringLiteral("ToolsPanel"));
}

void ToolsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const PointScale scale(*this);
    const QSizeF page = scale.ToPoints(size());
    panel_->setGeometry(scale.ToPixels(CentredPanel(page, page * kPanelShare, kPanelMinTop)));
}

}  // namespace quorvex
