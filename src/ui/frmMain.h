#pragma once

#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>

#include "analysis/NumberCounts.h"
#include "filters/FilterSettings.h"
#include "model/CaiPiao.h"
#include "model/HistoryWindow.h"
#include "model/NumberZones.h"
#include "pipeline/PickPanel.h"
#include "seams/Dialogs.h"
#include "store/Connections.h"
#include "store/DataFolderLock.h"
#include "store/DataPaths.h"
#include "store/Settings.h"
#include "ui/MainWindowLayout.h"
#include "ui/QtYield.h"

class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTimer;

namespace quorvex {

class AboutPage;
class BackgroundUpkeep;
class ChartPage;
class ConditionPage;
class HistoryPage;
class PictureButton;
class ShellOpener;
class TicketPage;
class ToolsPage;

inline constexpr int kNewsPage = 0;
inline constexpr int kHistoryPage = 1;
inline constexpr int kChartPage = 2;
inline constexpr int kConditionPage = 3;
inline constexpr int kTicketPage = 4;
inline constexpr int kToolsPage = 5;
inline constexpr int kAboutPage = 6;

// The line at the foot of the window while the database's upkeep runs beside it.
inline constexpr const char* kUpkeepRunningLine = "正在后台检查数据库并刷新备份…";
inline constexpr const char* kUpkeepFailedLine =
    "数据库的后台检查没有完成(备份保持原样),下次启动时再做。";

inline constexpr const char* kBusyClosingMessage =
    "号码运算正在进行中，退出之前请先停止正在进行的操作！";

// The main window: one page at a time above a strip of seven picture buttons with their page
// options. It owns the state every page shares for the life of the process.
class frmMain final : public QWidget {
    Q_OBJECT
  public:
    // The lock keeps a second copy from using the same data folder while this window lives.
    frmMain(Settings settings, DataPaths paths, Dialogs& dialogs, ShellOpener& shell,
            std::unique_ptr<DataFolderLock> instanceLock);
    ~frmMain() override;

    // Start-up steps that belong to the window, called by start-up in this order.
    void RegisterHelpFile();
    // The conditions are built in; this step gives the two per-number chart tables their labels.
    void BuildConditionCatalogue();
    void InitMainControls();
    void LayoutMainWindow();
    // The main connection, then the scratch distribution database, created and filled afresh.
    void OpenDataConnections();

    // The history page as the window opens: shown and its option selected, without the
    // refresh that choosing the page runs.
    void ShowStartPage();
    void SwitchPage(int index);
    static void ShowPage(std::span<QFrame* const> pages, int index, int count);
    void OpenHelpFile();

    // The last start step when the database's pages are left to the upkeep beside the window
    // (BackgroundUpkeep). A damaged file it finds is handed to onDamaged once no step runs
    // and no dialog is open; closing waits for the upkeep to end.
    void RunUpkeepBeside(std::function<void(frmMain&)> onDamaged);
    QLabel* UpkeepLine() const { return upkeepLine_; }
    // For a file found damaged after the window opened: hides the window and lets go of its
    // connections and of the folder without writing anything, for the start that replaces it
    // (HandOver), which keeps it from then on.
    void CloseForRestart() noexcept;
    void HandOver(std::unique_ptr<frmMain> successor);
    frmMain* Successor() const { return successor_.get(); }

    QFrame* Page(int index) const { return FrameSub[index]; }
    QRadioButton* PageOption(int index) const { return pageOptions_[index]; }
    PictureButton* NavigationButton(int index) const { return navButtons_[index]; }
    HistoryPage* HistoryTab() const { return historyPage_; }
    ChartPage* ChartTab() const { return chartPage_; }
    ConditionPage* ConditionTab() const { return conditionPage_; }
    TicketPage* TicketTab() const { return ticketPage_; }
    ToolsPage* ToolsTab() const { return toolsPage_; }

    const Settings& AppSettings() const { return settings_; }
    const DataPaths& Paths() const { return paths_; }
    Dialogs& DialogBoxes() { return dialogs_; }
    ShellOpener& Shell() { return shell_; }
    DataConnections& Connections() { return connections_; }
    HistoryWindow& RecentDraws() { return historyWindow_; }
    CaiPiao& Lottery() { return caiPiao_; }
    NumberZones& Zones() { return zones_; }
    PickPanel& Pick() { return pick_; }
    FilterSettings& Filters() { return filterSettings_; }
    PerNumberTable& RecentCounts() { return recentCounts_; }
    PerNumberTable& OmissionCounts() { return omissionCounts_; }

    bool PipelineBusy() const { return pipelineBusy_; }
    void SetPipelineBusy(bool busy) { pipelineBusy_ = busy; }
    // Whether the player asked the running step to stop; false between steps.
    bool StopRequested() const { return yield_.StopRequested(); }
    // For the long loops: pumps this window's events and reports the running step's stop.
    QtYield& EventLoopYield() { return yield_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildNavigationStrip();
    void BuildHistoryPage();
    void BuildChartPage();
    void BuildConditionPage();
    void BuildTicketPage();
    void BuildToolsPage();
    void BuildAboutPage();
    // Lays a page's content over the whole of its frame.
    void FillPage(int index, QWidget* content);
    void RecountCustomZoneColumns();
    void Shutdown() noexcept;
    // Closes the connections, then lets the folder go.
    void ReleaseData() noexcept;
    void CloseData() noexcept;
    // Looked at while the upkeep runs; what it found is acted on only between the steps.
    void PollUpkeep();
    bool BetweenSteps() const;
    void PlaceUpkeepLine();

    Settings settings_;
    DataPaths paths_;
    Dialogs& dialogs_;
    ShellOpener& shell_;
    std::unique_ptr<DataFolderLock> instanceLock_;
    // Ends before the lock is let go: no other copy may start on the folder while it copies.
    std::unique_ptr<BackgroundUpkeep> upkeep_;
    std::function<void(frmMain&)> onUpkeepDamage_;
    QTimer* upkeepPoll_ = nullptr;
    QLabel* upkeepLine_ = nullptr;

    DataConnections connections_;
    HistoryWindow historyWindow_;
    CaiPiao caiPiao_;
    NumberZones zones_;
    PickPanel pick_;
    FilterSettings filterSettings_;
    PerNumberTable recentCounts_;
    PerNumberTable omissionCounts_;
    bool pipelineBusy_ = false;
    bool closeAfterUpdate_ = false;
    QtYield yield_;

    QGroupBox* outerFrame_;
    QWidget* mainArea_;
    std::array<QFrame*, kPageCount> FrameSub{};
    std::array<PictureButton*, kPageCount> navButtons_{};
    std::array<QRadioButton*, kPageCount> pageOptions_{};
    QFrame* separator_;
    HistoryPage* historyPage_ = nullptr;
    ChartPage* chartPage_ = nullptr;
    ConditionPage* conditionPage_ = nullptr;
    TicketPage* ticketPage_ = nullptr;
    ToolsPage* toolsPage_ = nullptr;
    AboutPage* aboutPage_ = nullptr;
    std::unique_ptr<frmMain> successor_;
};

}  // namespace quorvex
