#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>

#include "analysis/AnalyzeNumbers.h"
#include "filters/ConditionScheme.h"

class QScrollBar;

namespace quorvex {

class ConditionEditor;
class CustomZonePanel;
class NumberPickPanel;
class frmFenXi;
class frmMain;

// The page "过滤条件": the number pick with the custom zones under it, and the condition editor,
// with a scroll bar at the right edge when the page is too short for them; the mouse wheel
// scrolls the page wherever the pointer is on it. It also opens the
// probability overview and keeps the overview's query, so a chosen order lasts the whole run.
class ConditionPage final : public QWidget {
    Q_OBJECT
  public:
    ConditionPage(frmMain& window, QWidget* parent);
    ~ConditionPage() override;

    // Start-up, once the zones are loaded: zone buttons, custom zone lines, every description.
    void InitConditionPage();
    // The pick, the bankers, the ticks and the wheel choice as the last run left them.
    void RestoreSessionState();
    // Keeps them for the next run (at close, and as a ticket step starts, so that a program
    // killed later still starts with them); never throws.
    void KeepSessionState() noexcept;
    // The preview line counts for the pick and the settings as they are now.
    void RefreshPreview();
    // The zone counts and the custom zone lines of the condition list follow the zone buttons.
    void RefreshCustomZoneState();
    // Choosing the page: warns while the pipeline runs, reloads the history grid, analyses the
    // coming issue and flags the unlikely numbers.
    void EnterPage();
    // Rates the numbers for the target issue (0: the coming one); the open overview shows the
    // issue. Database errors are thrown.
    AnalysisOutcome AnalyzeNumbers(IssueNo target);
    // "分析...".
    void OpenProbabilityOverview();
    void CloseOverview();

    NumberPickPanel* Pick() const { return pick_; }
    CustomZonePanel* ZonePanel() const { return zones_; }
    ConditionEditor* Editor() const { return editor_; }
    QScrollBar* ScrollBar() const { return scrollBar_; }
    // Null while the overview is closed.
    frmFenXi* Overview() const;
    bool Analysing() const { return analysing_; }

  signals:
    void AnalysisFinished();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    ConditionScheme SessionState();
    // The name typed in the scheme box; nullopt, after saying so, when there is none.
    std::optional<std::string> TypedSchemeName();
    void SaveNamedScheme();
    void LoadNamedScheme();
    void DeleteNamedScheme();
    void ShowSchemeNames();
    void LayoutPage();
    void PlaceColumns();

    frmMain& window_;
    NumberPickPanel* pick_;
    CustomZonePanel* zones_;
    ConditionEditor* editor_;
    QScrollBar* scrollBar_;
    QRect pickPlace_;
    QRect zonePlace_;
    QRect conditionsPlace_;
    std::string overviewQuery_;
    QPointer<frmFenXi> overview_;
    IssueNo analysedIssue_ = 0;
    bool analysing_ = false;
    // The kept state as the start left it.
    ConditionScheme startState_;
};

}  // namespace quorvex
