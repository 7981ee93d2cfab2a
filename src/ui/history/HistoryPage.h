#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "history/HistoryContext.h"
#include "history/HistoryDriver.h"
#include "history/HistoryGridHooks.h"
#include "history/StoreDraws.h"

class QAction;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace quorvex {

class DrawEntryRow;
class HistoryGrid;
class UpdateProgressLine;
class frmMain;

// The history page: the grid of draws in record or chart mode, the entry row TextHistory,
// the update buttons cmmUpdateHistory ("手工更新", "自动更新") and the "数据模式" options.
// A row's draw is removed through the grid's context menu or the Delete key; a history file
// is imported through the grid's context menu or the tools page.
class HistoryPage final : public QWidget, public HistoryGridHooks {
    Q_OBJECT
  public:
    static constexpr int kManualUpdate = 0;
    static constexpr int kOnlineUpdate = 1;

    // The history file to import, asked for over the given widget; nullopt when the player
    // cancels.
    using ImportFileChooser = std::function<std::optional<std::filesystem::path>(QWidget*)>;
    // Where an import shows its progress: told after each draw stored, and once storing ended
    // (before the result is told).
    struct ImportProgressView {
        StoreDrawsProgressReport stored;
        std::function<void()> ended;
    };

    HistoryPage(frmMain& window, QWidget* parent);

    // The desktop's open dialog unless replaced (a test).
    void SetImportFileChooser(ImportFileChooser chooser) { chooseImportFile_ = std::move(chooser); }
    // "导入历史数据...": asks for a history file, shows what importing it would do and, once
    // the player agrees, stores its new and changed draws as one transaction, then tells the
    // result. Dialogs open over owner. Does nothing while the history is being changed.
    void ImportHistoryFile(QWidget* owner, const ImportProgressView& view);

    // Selects a "数据模式" option, which shows the grid in that mode.
    void SelectMode(HistoryGridMode mode);
    // The mode of the "数据模式" option the player chose last.
    HistoryGridMode ChosenMode() const;
    // Offers the issue after the latest stored one in the entry row. A history holding a
    // damaged issue offers none: the box is emptied and that issue returned, for the
    // caller to name when the player can see the grid to remove it from. Throws when the
    // history cannot be read.
    std::optional<std::int64_t> OfferNextIssue();
    // Names the damaged issue and how to remove it from the grid.
    void ReportDamagedIssue(std::int64_t issue);

    // The window's state the history's changes work on, lent for one call.
    HistoryContext Context();

    HistoryGrid* Grid() const { return grid_; }
    DrawEntryRow* TextHistory() const { return entryRow_; }
    QPushButton* cmmUpdateHistory(int index) const { return updateButtons_[index]; }
    QRadioButton* OptionHistoryMode(int index) const { return modeOptions_[index]; }
    // Under the grid while "自动更新" fetches and stores; hidden otherwise.
    UpdateProgressLine* ProgressLine() const { return progressLine_; }
    // The grid's "删除该期开奖数据..." entry, also bound to the Delete key.
    QAction* RemoveDrawAction() const { return removeAction_; }
    // The grid's "导入历史数据..." entry.
    QAction* ImportHistoryAction() const { return importAction_; }
    // True while an update button's work or a removal runs; they yield to the event loop
    // meanwhile.
    bool Updating() const { return updating_; }

    void ReloadHistoryGrid() override;
    void ShowHistoryGrid(HistoryGridMode mode) override;
    void SetHistoryGridEnabled(bool enabled) override;

  signals:
    void UpdateFinished();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void OnUpdateClicked(int index);
    void RunManualUpdate(HistoryContext& context);
    void ShowOutcome(DrawChangeOutcome outcome, std::int64_t issue);
    void RunOnlineUpdate(HistoryContext& context);
    void ShowProgressLine(bool shown);
    void RemoveSelectedDraw();
    std::optional<std::filesystem::path> AskForImportFile(QWidget* owner);
    void SetBusy(bool busy);
    void UpdateRemoveAction();
    void AfterHistoryChanged();
    void LayoutPage();

    frmMain& window_;
    HistoryGrid* grid_;
    DrawEntryRow* entryRow_;
    std::array<QPushButton*, 2> updateButtons_{};
    QGroupBox* modeBox_;
    std::array<QRadioButton*, 2> modeOptions_{};
    UpdateProgressLine* progressLine_;
    QAction* removeAction_;
    QAction* importAction_;
    ImportFileChooser chooseImportFile_;
    HistoryGridMode pendingMode_ = HistoryGridMode::Record;
    bool updating_ = false;
    bool reloadPending_ = false;
};

}  // namespace quorvex
