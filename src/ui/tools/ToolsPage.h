#pragma once

#include <QWidget>

#include "model/Numbers.h"

class QGroupBox;
class QTabWidget;

namespace quorvex {

class BackTestSection;
class ExplainSection;
class HistoryFileSection;
class HistoryRangeSection;
class OddsSection;
class WheelReportSection;
class frmMain;

// The page "其它工具": the player's own tools in a panel centred in the page, one tab per tool,
// each tool a widget of its own.
class ToolsPage final : public QWidget {
    Q_OBJECT
  public:
    ToolsPage(frmMain& window, QWidget* parent);

    QGroupBox* Panel() const { return panel_; }
    QTabWidget* Sections() const { return sections_; }
    void AddSection(QWidget* section, const QString& caption);
    // Brings the coverage report forward and reports on the issue (none for 0).
    void ShowWheelReport(IssueNo issue);
    // Brings the explanation forward and explains the ticket for the issue.
    void ShowExplanation(IssueNo issue, const CompactTicket& ticket);

    BackTestSection* BackTest() const { return backTest_; }
    HistoryRangeSection* HistoryRange() const { return historyRange_; }
    HistoryFileSection* HistoryFile() const { return historyFile_; }
    WheelReportSection* WheelReport() const { return wheelReport_; }
    ExplainSection* Explain() const { return explain_; }
    OddsSection* Odds() const { return odds_; }

  signals:
    // A tool changed the stored settings of some conditions: the condition list shows them anew.
    void ConditionsChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QGroupBox* panel_;
    QTabWidget* sections_;
    BackTestSection* backTest_;
    HistoryRangeSection* historyRange_;
    HistoryFileSection* historyFile_;
    WheelReportSection* wheelReport_;
    ExplainSection* explain_;
    OddsSection* odds_;
};

}  // namespace quorvex
