#include "ui/history/HistoryPage.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStandardPaths>
#include <QTimer>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "history/DistributionDb.h"
#include "history/DrawEntry.h"
#include "history/HistoryDriver.h"
#include "history/HistoryMessages.h"
#include "history/UpdateMessages.h"
#include "store/LatestIssue.h"
#include "store/LongStep.h"
#include "ui/PointScale.h"
#include "ui/WindowStep.h"
#include "ui/frmMain.h"
#include "ui/history/DrawEntryRow.h"
#include "ui/history/HistoryGrid.h"
#include "ui/history/HistoryImportPreview.h"
#include "ui/history/HistoryPageLayout.h"
#include "ui/history/UpdateProgressLine.h"

namespace quorvex {

HistoryPage::HistoryPage(frmMain& window, QWidget* parent)
    : QWidget(parent),
      window_(window),
      grid_(new HistoryGrid(this)),
      entryRow_(new DrawEntryRow(this)),
      modeBox_(new QGroupBox(QStringLiteral("数据模式"), this)),
      progressLine_(new UpdateProgressLine(this)),
      removeAction_(new QAction(QStringLiteral("删除该期开奖数据..."), grid_)),
      importAction_(new QAction(QStringLiteral("导入历史数据..."), grid_)) {
    const char* buttonCaptions[] = {"手工更新", "自动更新"};
    auto* buttons = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        updateButtons_[i] = new QPushButton(QString::fromUtf8(buttonCaptions[i]), this);
        updateButtons_[i]->setObjectName(QStringLiteral("cmmUpdateHistory%1").arg(i));
        buttons->addButton(updateButtons_[i], i);
    }
    connect(buttons, &QButtonGroup::idClicked, this, &HistoryPage::OnUpdateClicked);

    const char* modeCaptions[] = {"图表模式", "记录模式"};
    auto* modes = new QButtonGroup(this);
    auto* modeRow = new QHBoxLayout(modeBox_);
    modeRow->setContentsMargins(6, 0, 6, 2);
    for (int i = 0; i < 2; ++i) {
        modeOptions_[i] = new QRadioButton(QString::fromUtf8(modeCaptions[i]), modeBox_);
        modeOptions_[i]->setObjectName(QStringLiteral("OptionHistoryMode%1").arg(i));
        modes->addButton(modeOptions_[i], i);
        modeRow->addWidget(modeOptions_[i]);
    }
    connect(modes, &QButtonGroup::idClicked, this,
            [this](int mode) { ShowHistoryGrid(static_cast<HistoryGridMode>(mode)); });
    progressLine_->hide();

    removeAction_->setObjectName(QStringLiteral("RemoveDrawAction"));
    removeAction_->setShortcut(QKeySequence(Qt::Key_Delete));
    removeAction_->setShortcutContext(Qt::WidgetShortcut);
    grid_->addAction(removeAction_);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(removeAction_, &QAction::triggered, this, &HistoryPage::RemoveSelectedDraw);
    importAction_->setObjectName(QStringLiteral("ImportHistoryAction"));
    grid_->addAction(importAction_);
    connect(importAction_, &QAction::triggered, this, [this] {
        ImportHistoryFile(this, {[this](const StoreDrawsProgress& progress) {
                                     if (!progressLine_->isVisible()) ShowProgressLine(true);
                                     progressLine_->ShowStored(progress);
                                 },
                                 [this] { ShowProgressLine(false); }});
    });
    // A reload drops the selection without a word from the selection model.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HistoryPage::UpdateRemoveAction);
    connect(grid_->model(), &QAbstractItemModel::modelReset, this,
            &HistoryPage::UpdateRemoveAction);
    UpdateRemoveAction();
}

void HistoryPage::SelectMode(HistoryGridMode mode) {
    modeOptions_[static_cast<int>(mode)]->click();
}

std::optional<std::int64_t> HistoryPage::OfferNextIssue() {
    const ComingIssue coming = ReadComingIssue(*window_.Connections().main);
    entryRow_->SetIssue(coming.damaged ? std::nullopt : std::optional(coming.next));
    return coming.damaged;
}

void HistoryPage::ReportDamagedIssue(std::int64_t issue) {
    window_.DialogBoxes().ShowMessage(DamagedIssueMessage(issue), MessageIcon::Error);
}

void HistoryPage::ReloadHistoryGrid() {
    // The grid holds a snapshot of its rows, never a pending one, so a reload only has to
    // happen before the player looks again: the requests of one save are met by a single
    // re-read once control is back in the event loop, or by the next showing of the grid.
    if (reloadPending_) return;
    reloadPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (reloadPending_) ShowHistoryGrid(static_cast<HistoryGridMode>(grid_->Mode()));
    });
}

void HistoryPage::ShowHistoryGrid(HistoryGridMode mode) {
    // While an update saves draw after draw the grid is disabled; it is re-read once when
    // it is enabled again rather than after every draw.
    if (!grid_->isEnabled()) {
        pendingMode_ = mode;
        return;
    }
    reloadPending_ = false;
    DataConnections& connections = window_.Connections();
    grid_->ShowHistoryGrid(static_cast<int>(mode), connections.main.get(),
                           connections.distribution.get());
}

void HistoryPage::SetHistoryGridEnabled(bool enabled) {
    if (!enabled) pendingMode_ = static_cast<HistoryGridMode>(grid_->Mode());
    grid_->setEnabled(enabled);
    if (enabled) ShowHistoryGrid(pendingMode_);
}

HistoryContext HistoryPage::Context() {
    return {*window_.Connections().main, window_.RecentDraws(),
            window_.Lottery(),           window_.Zones(),
            window_.EventLoopYield(),    *this};
}

void HistoryPage::SetBusy(bool busy) {
    updating_ = busy;
    for (QPushButton* button : updateButtons_) button->setEnabled(!busy);
    UpdateRemoveAction();
}

void HistoryPage::UpdateRemoveAction() {
    removeAction_->setEnabled(!updating_ && grid_->SelectedIssue().has_value());
    importAction_->setEnabled(!updating_);
}

HistoryGridMode HistoryPage::ChosenMode() const {
    return modeOptions_[static_cast<int>(HistoryGridMode::Chart)]->isChecked()
               ? HistoryGridMode::Chart
               : HistoryGridMode::Record;
}

void HistoryPage::OnUpdateClicked(int index) {
    const HistoryGridMode chosen = ChosenMode();
    if (SQLite::Database* db = window_.Connections().main.get()) {
        WindowStep host(window_.EventLoopYield());
        // The entry row keeps the player's draw for when the step has finished.
        const LongStep step(*db, window_.EventLoopYield(), host, window_.DialogBoxes(),
                            {.refusal = kWriteInProgressMessage}, StatementPumping::ByTheStep);
        if (!step.Started()) return;
        SetBusy(true);
        HistoryContext context = Context();
        if (index == kManualUpdate)
            RunManualUpdate(context);
        else
            RunOnlineUpdate(context);
    }
    SetBusy(false);
    // The page stays in the mode the player chose, re-read with the changed history.
    SelectMode(chosen);
    emit UpdateFinished();
}

void HistoryPage::RunManualUpdate(HistoryContext& context) {
    const DrawEntryTexts texts = entryRow_->Texts();
    const DrawEntryCheck check = ValidateDrawEntry(texts);
    if (check != DrawEntryCheck::Valid) {
        window_.DialogBoxes().ShowMessage(check == DrawEntryCheck::IssueTooLarge
                                              ? kIssueTooLargeMessage
                                              : kInvalidDrawEntryMessage,
                                          MessageIcon::Error);
        return;
    }
    const Draw draw = ReadDrawEntry(texts);
    HistoryDriver driver(context, window_.DialogBoxes());
    const DrawChangeOutcome outcome = driver.AddDraw(draw);
    // After a "否" or a failure the boxes keep the player's draw, to correct or save again.
    if (outcome == DrawChangeOutcome::Saved)
        AfterHistoryChanged();
    else
        ShowOutcome(outcome, draw.issue);
}

void HistoryPage::ShowOutcome(DrawChangeOutcome outcome, std::int64_t issue) {
    if (const std::optional<HistoryMessage> message = DrawChangeMessage(outcome, issue))
        window_.DialogBoxes().ShowMessage(message->text, message->icon);
}

void HistoryPage::RunOnlineUpdate(HistoryContext& context) {
    ShowProgressLine(true);
    progressLine_->ShowFetching();
    HistoryDriver driver(context, window_.DialogBoxes());
    const OnlineUpdateResult result = driver.Update(
        window_.AppSettings().updateUrl,
        [this](const StoreDrawsProgress& progress) { progressLine_->ShowStored(progress); });
    // Clicks made while the draws were stored waited for the transaction to end; they come
    // in now, while the update buttons are still disabled, so none starts the update again.
    window_.EventLoopYield().ReleaseHeldInput();
    QCoreApplication::sendPostedEvents();
    // The line goes before the message: after a failure its count was rolled back.
    ShowProgressLine(false);
    const UpdateMessage message = DescribeUpdate(result);
    window_.DialogBoxes().ShowMessage(message.text, message.icon);
    // Every other outcome left the history, the entry row and the distribution as they were.
    if (result.outcome == UpdateOutcome::Stored) AfterHistoryChanged();
}

void HistoryPage::ShowProgressLine(bool shown) {
    progressLine_->setVisible(shown);
    LayoutPage();
}

void HistoryPage::RemoveSelectedDraw() {
    const std::optional<std::int64_t> issue = grid_->SelectedIssue();
    if (!issue || updating_ || !window_.Connections().main) return;
    WindowStep host(window_.EventLoopYield());
    const LongStep step(*window_.Connections().main, window_.EventLoopYield(), host,
                        window_.DialogBoxes(), {.refusal = kWriteInProgressMessage},
                        StatementPumping::ByTheStep);
    if (!step.Started()) return;
    HistoryContext context = Context();
    bool changing = false;
    HistoryDriver driver(context, window_.DialogBoxes(), [&] {
        SetBusy(true);
        changing = true;
    });
    const DrawChangeOutcome outcome = driver.RemoveStoredDraw(*issue).outcome;
    // A row no longer stored only needs the page brought up to date.
    if (outcome == DrawChangeOutcome::Removed || outcome == DrawChangeOutcome::NotStored)
        AfterHistoryChanged();
    else
        ShowOutcome(outcome, *issue);
    // Declined, or the draw could not be read: the page is as it was.
    if (!changing) return;
    SetBusy(false);
    // The page stays in the mode the player chose, unless a failure showed the records.
    SelectMode(static_cast<HistoryGridMode>(grid_->Mode()));
    emit UpdateFinished();
}

std::optional<std::filesystem::path> HistoryPage::AskForImportFile(QWidget* owner) {
    if (chooseImportFile_) return chooseImportFile_(owner);
    // The player's documents, or home where there is no such folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
    const QString file = QFileDialog::getOpenFileName(
        owner, QStringLiteral("导入历史数据"), folder,
        QStringLiteral("开奖数据文件 (*.csv *.tsv *.txt *.xlsx);;所有文件 (*)"));
    if (file.isEmpty()) return std::nullopt;
    return std::filesystem::path(QFile::encodeName(file).toStdString());
}

void HistoryPage::ImportHistoryFile(QWidget* owner, const ImportProgressView& view) {
    DataConnections& connections = window_.Connections();
    if (updating_ || !connections.main || !connections.distribution) return;
    WindowStep host(window_.EventLoopYield());
    const LongStep step(*connections.main, window_.EventLoopYield(), host, window_.DialogBoxes(),
                        {.refusal = kWriteInProgressMessage}, StatementPumping::ByTheStep);
    if (!step.Started()) return;
    const std::optional<std::filesystem::path> file = AskForImportFile(owner);
    if (!file) return;
    const HistoryGridMode chosen = ChosenMode();
    HistoryContext context = Context();
    HistoryDriver driver(context, window_.DialogBoxes(), [this] { SetBusy(true); });
    HistoryImportPlanning planning = driver.PlanImport(*file);
    if (!planning.refusal.empty()) {
        window_.DialogBoxes().ShowMessage(planning.refusal, MessageIcon::Error);
        return;
    }
    HistoryImportPlan& plan = planning.plan;
    HistoryImportPreview preview(plan, QString::fromStdString(file->filename().string()), owner);
    if (preview.exec() != QDialog::Accepted) return;
    if (!driver.ConfirmRefusedLines(plan)) return;

    const HistoryImportResult result = driver.Import(*connections.distribution, plan, view.stored);
    // Clicks made while the draws were stored come in now, while the page is still busy.
    window_.EventLoopYield().ReleaseHeldInput();
    QCoreApplication::sendPostedEvents();
    SetBusy(false);
    if (view.ended) view.ended();
    window_.DialogBoxes().ShowMessage(
        result.message, result.stored ? MessageIcon::Information : MessageIcon::Error);
    if (result.stored) {
        // ImportHistory rebuilt the distribution; the entry row offers the next issue.
        try {
            if (const std::optional<std::int64_t> damaged = OfferNextIssue())
                ReportDamagedIssue(*damaged);
        } catch (const std::exception&) {
        }
    }
    SelectMode(chosen);
    emit UpdateFinished();
}

void HistoryPage::AfterHistoryChanged() {
    try {
        if (const std::optional<std::int64_t> damaged = OfferNextIssue())
            ReportDamagedIssue(*damaged);
    } catch (const std::exception&) {
        // The box keeps what it holds; the next save or start offers the issue again.
    }
    DataConnections& connections = window_.Connections();
    if (connections.main && connections.distribution)
        RebuildDistribution(*connections.main, *connections.distribution);
}

void HistoryPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutPage();
}

void HistoryPage::LayoutPage() {
    const PointScale scale(*this);
    QSize button;
    for (const QPushButton* b : updateButtons_) button = button.expandedTo(b->sizeHint());
    const double progressLineHeight =
        progressLine_->isVisibleTo(this) ? scale.ToPoints(progressLine_->sizeHint()).height() : 0;
    const HistoryPageGeometry g = LayoutHistoryPage(
        scale.ToPoints(size()), scale.ToPoints(entryRow_->sizeHint()), scale.ToPoints(button),
        scale.ToPoints(modeBox_->sizeHint()), progressLineHeight);
    grid_->setGeometry(scale.ToPixels(g.grid));
    if (progressLineHeight > 0) progressLine_->setGeometry(scale.ToPixels(g.progressLine));
    const auto inBar = [&](const QRectF& r) {
        return scale.ToPixels(r.translated(g.bar.topLeft()));
    };
    entryRow_->setGeometry(inBar(g.entryRow));
    updateButtons_[kManualUpdate]->setGeometry(inBar(g.manualButton));
    updateButtons_[kOnlineUpdate]->setGeometry(inBar(g.onlineButton));
    modeBox_->setGeometry(inBar(g.modeBox));
}

}  // namespace quorvex
