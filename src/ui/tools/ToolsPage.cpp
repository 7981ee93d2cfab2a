/*
 * Builds the tools page: a group box holding a tab widget, with one tab per section in a fixed
 * order. The box is placed again on every resize. ShowWheelReport and ShowExplanation switch tabs,
 * then pass the issue to their section. The history-range section's ConditionsChanged is forwarded
 * as the page's own signal.
 */
#include "ui/tools/ToolsPage.h"

#include <QGroupBox>
#include <QResizeEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/MainWindowLayout.h"
#include "ui/PointScale.h"
#include "ui/tools/BackTestSection.h"
#include "ui/tools/ExplainSection.h"
#include "ui/tools/HistoryFileSection.h"
#include "ui/tools/HistoryRangeSection.h"
#include "ui/tools/OddsSection.h"
#include "ui/tools/WheelReportSection.h"

namespace quorvex {
namespace {

constexpr double kPanelMinTop = 5;  // points
// The panel leaves a margin of the page around it.
constexpr double kPanelShare = 0.9;

}  // namespace

ToolsPage::ToolsPage(frmMain& window, QWidget* parent)
    : QWidget(parent),
      panel_(new QGroupBox(QStringLiteral("实用工具"), this)),
      sections_(new QTabWidget(panel_)),
      backTest_(new BackTestSection(window, sections_)),
      historyRange_(new HistoryRangeSection(window, sections_)),
      historyFile_(new HistoryFileSection(window, sections_)),
      wheelReport_(new WheelReportSection(window, sections_)),
      explain_(new ExplainSection(window, sections_)),
      odds_(new OddsSection(window, sections_)) {
    panel_->setObjectName(QStringLiteral("ToolsPanel"));
    sections_->setObjectName(QStringLiteral("ToolsSections"));
    auto* fill = new QVBoxLayout(panel_);
    fill->addWidget(sections_);
    AddSection(backTest_, QStringLiteral("条件回测"));
    AddSection(historyRange_, QStringLiteral("按历史设置条件"));
    AddSection(historyFile_, QStringLiteral("历史数据文件"));
    AddSection(wheelReport_, QStringLiteral("覆盖报告"));
    AddSection(explain_, QStringLiteral("单注解释"));
    AddSection(odds_, QStringLiteral("中奖机会"));
    // Signal to signal: whoever listens to the page hears the section's change without knowing the
    // section.
    connect(historyRange_, &HistoryRangeSection::ConditionsChanged, this,
            &ToolsPage::ConditionsChanged);
}

void ToolsPage::AddSection(QWidget* section, const QString& caption) {
    sections_->addTab(section, caption);
}

void ToolsPage::ShowWheelReport(IssueNo issue) {
    sections_->setCurrentWidget(wheelReport_);
    // Issue 0 only brings the coverage report forward, without starting a report.
    if (issue > 0) wheelReport_->ReportOn(issue);
}

void ToolsPage::ShowExplanation(IssueNo issue, const CompactTicket& ticket) {
    sections_->setCurrentWidget(explain_);
    explain_->ExplainOn(issue, ticket);
}

void ToolsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The page is measured in points. The panel is asked for 90% of each side, for example 720 by
    // 540 of an 800 by 600 page, with kPanelMinTop passed along. The result is converted back to
    // pixels.
    const PointScale scale(*this);
    const QSizeF page = scale.ToPoints(size());
    panel_->setGeometry(scale.ToPixels(CentredPanel(page, page * kPanelShare, kPanelMinTop)));
}

}  // namespace quorvex
