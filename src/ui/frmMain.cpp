#include "ui/frmMain.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <optional>

#include "filters/CustomZoneHistory.h"
#include "history/DistributionDb.h"
#include "model/NumberZones.h"
#include "store/BackgroundUpkeep.h"
#include "store/DbFiles.h"
#include "ui/NavigationIcons.h"
#include "ui/PictureButton.h"
#include "ui/PointScale.h"
#include "ui/Product.h"
#include "ui/ShellOpener.h"
#include "ui/about/AboutPage.h"
#include "ui/charts/ChartPage.h"
#include "ui/conditions/ConditionEditor.h"
#include "ui/conditions/ConditionPage.h"
#include "ui/help/HelpDocument.h"
#include "ui/history/HistoryPage.h"
#include "ui/tickets/TicketGrid.h"
#include "ui/tickets/TicketPage.h"
#include "ui/tools/ToolsPage.h"

namespace quorvex {
namespace {

struct PageEntry {
    const char* option;
    const char* toolTip;
};

constexpr PageEntry kPages[kPageCount] = {
    {"最新消息", "实时最新消息"}, {"历史数据", "各期开奖数据"}, {"数据图表", "图表分析"},
    {"过滤条件", "设置过滤条件"}, {"投注号码", "选取投注号码"}, {"其它工具", "实用工具"},
    {"关于。。", "关于。。。"},
};

constexpr double kNavButtonHeight = 30;  // points

QString FromPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The folder of the running program: what the desktop opens for the window works there, and
// an installation's help document is found from there.
std::filesystem::path ProgramFolder() {
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

}  // namespace

frmMain::frmMain(Settings settings, DataPaths paths, Dialogs& dialogs, ShellOpener& shell,
                 std::unique_ptr<DataFolderLock> instanceLock)
    : settings_(std::move(settings)),
      paths_(std::move(paths)),
      dialogs_(dialogs),
      shell_(shell),
      instanceLock_(std::move(instanceLock)),
      outerFrame_(new QGroupBox(QStringLiteral("★★★★★ 祝君中奖 ★★★★★"), this)),
      mainArea_(new QWidget(this)),
      separator_(new QFrame(mainArea_)) {
    setObjectName(QStringLiteral("frmMain"));
    outerFrame_->setAlignment(Qt::AlignHCenter);
    for (int i = 0; i < kPageCount; ++i) {
        FrameSub[i] = new QFrame(mainArea_);
        FrameSub[i]->setObjectName(QStringLiteral("FrameSub%1").arg(i));
        FrameSub[i]->hide();
    }
    separator_->setFrameShape(QFrame::HLine);
    separator_->setFrameShadow(QFrame::Sunken);
    BuildNavigationStrip();
    BuildHistoryPage();
    BuildChartPage();
    BuildConditionPage();
    BuildTicketPage();
    BuildToolsPage();
    BuildAboutPage();
}

frmMain::~frmMain() = default;

namespace {

// Waits for the upkeep to end; its outcome is no longer acted on.
void EndUpkeep(QTimer* poll, std::unique_ptr<BackgroundUpkeep>& upkeep) noexcept {
    if (poll != nullptr) poll->stop();
    upkeep.reset();
}

}  // namespace

void frmMain::RunUpkeepBeside(std::function<void(frmMain&)> onDamaged) {
    onUpkeepDamage_ = std::move(onDamaged);
    upkeep_ = std::make_unique<BackgroundUpkeep>(paths_);
    upkeepLine_ = new QLabel(QString::fromUtf8(kUpkeepRunningLine), this);
    upkeepLine_->setObjectName(QStringLiteral("UpkeepLine"));
    PlaceUpkeepLine();
    upkeepLine_->show();
    upkeepPoll_ = new QTimer(this);
    connect(upkeepPoll_, &QTimer::timeout, this, &frmMain::PollUpkeep);
    upkeepPoll_->start(100);
}

void frmMain::PollUpkeep() {
    const std::optional<UpkeepOutcome> outcome = upkeep_->Outcome();
    if (!outcome || !BetweenSteps()) return;
    if (outcome->kind == UpkeepOutcome::Kind::Abandoned) {
        // A step's write stopped it; no step runs now, so it starts again from the beginning.
        upkeep_ = std::make_unique<BackgroundUpkeep>(paths_);
        return;
    }
    upkeepPoll_->stop();
    switch (outcome->kind) {
        case UpkeepOutcome::Kind::Done:
        case UpkeepOutcome::Kind::Abandoned:
            upkeepLine_->hide();
            break;
        case UpkeepOutcome::Kind::NoRoom:
            upkeepLine_->hide();
            dialogs_.ShowMessage(kNoRoomForUpkeep, MessageIcon::Warning);
            break;
        case UpkeepOutcome::Kind::Failed:
            upkeepLine_->setText(QString::fromUtf8(kUpkeepFailedLine));
            break;
        case UpkeepOutcome::Kind::Damaged:
            upkeepLine_->hide();
            onUpkeepDamage_(*this);
            break;
    }
}

// No step runs (every step of the window holds the window's yield from its runner's start to
// its end, questions and messages included), the condition page's analysis, which runs on
// entering the page outside any step, is not under way, and no dialog is open.
bool frmMain::BetweenSteps() const {
    return !yield_.StepRunning() && !conditionPage_->Analysing() &&
           QApplication::activeModalWidget() == nullptr;
}

void frmMain::PlaceUpkeepLine() {
    if (upkeepLine_ == nullptr) return;
    const int lineHeight = upkeepLine_->sizeHint().height();
    upkeepLine_->setGeometry(mainArea_->x(), height() - lineHeight - 2, mainArea_->width(),
                             lineHeight);
    upkeepLine_->raise();
}

void frmMain::CloseForRestart() noexcept {
    hide();
    EndUpkeep(upkeepPoll_, upkeep_);
    ReleaseData();
}

void frmMain::HandOver(std::unique_ptr<frmMain> successor) {
    successor_ = std::move(successor);
}

void frmMain::BuildNavigationStrip() {
    auto* options = new QButtonGroup(this);
    options->setExclusive(true);
    for (int i = 0; i < kPageCount; ++i) {
        pageOptions_[i] = new QRadioButton(QString::fromUtf8(kPages[i].option), mainArea_);
        options->addButton(pageOptions_[i], i);
        navButtons_[i] = new PictureButton(PaintNavigationIcon(i),
                                           QString::fromUtf8(kPages[i].toolTip), mainArea_);
        QRadioButton* option = pageOptions_[i];
        connect(navButtons_[i], &QToolButton::clicked, option, &QRadioButton::click);
    }
    connect(options, &QButtonGroup::idClicked, this, &frmMain::SwitchPage);
}

void frmMain::FillPage(int index, QWidget* content) {
    auto* fill = new QVBoxLayout(FrameSub[index]);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(content);
}

void frmMain::BuildHistoryPage() {
    historyPage_ = new HistoryPage(*this, FrameSub[kHistoryPage]);
    FillPage(kHistoryPage, historyPage_);
    connect(historyPage_, &HistoryPage::UpdateFinished, this, [this] {
        if (closeAfterUpdate_) close();
    });
}

void frmMain::BuildChartPage() {
    chartPage_ = new ChartPage(*this, FrameSub[kChartPage]);
    FillPage(kChartPage, chartPage_);
}

void frmMain::BuildConditionPage() {
    conditionPage_ = new ConditionPage(*this, FrameSub[kConditionPage]);
    FillPage(kConditionPage, conditionPage_);
    // The analysis' caller still works on the connections: close once it is back in the loop.
    connect(conditionPage_, &ConditionPage::AnalysisFinished, this, [this] {
        if (closeAfterUpdate_)
            QTimer::singleShot(0, this, [this] {
                if (closeAfterUpdate_) close();
            });
    });
}

void frmMain::BuildTicketPage() {
    ticketPage_ = new TicketPage(*this, FrameSub[kTicketPage]);
    FillPage(kTicketPage, ticketPage_);
}

void frmMain::BuildToolsPage() {
    toolsPage_ = new ToolsPage(*this, FrameSub[kToolsPage]);
    FillPage(kToolsPage, toolsPage_);
    // A tool that sets conditions leaves the condition list as "修改条件" leaves it.
    connect(toolsPage_, &ToolsPage::ConditionsChanged, this, [this] {
        try {
            conditionPage_->Editor()->DescribeAllConditions();
        } catch (const std::exception&) {
            // The settings are stored; the lines catch up at the next change or start.
        }
    });
    // The ticket grid's "覆盖报告..." opens the report on the issue it shows.
    connect(ticketPage_, &TicketPage::WheelReportWanted, this, [this](IssueNo issue) {
        pageOptions_[kToolsPage]->click();
        toolsPage_->ShowWheelReport(issue);
    });
    connect(ticketPage_, &TicketPage::ExplanationWanted, this,
            [this](IssueNo issue, const CompactTicket& ticket) {
                pageOptions_[kToolsPage]->click();
                toolsPage_->ShowExplanation(issue, ticket);
            });
}

void frmMain::BuildAboutPage() {
    aboutPage_ = new AboutPage(FrameSub[kAboutPage]);
    FillPage(kAboutPage, aboutPage_);
    connect(aboutPage_, &AboutPage::HelpRequested, this, &frmMain::OpenHelpFile);
}

void frmMain::RegisterHelpFile() {
    // The help ships inside the program, so F1 always has a document to open.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &frmMain::OpenHelpFile);
}

void frmMain::BuildConditionCatalogue() {
    WriteNumberLabels(recentCounts_);
    WriteNumberLabels(omissionCounts_);
}

void frmMain::InitMainControls() {
    for (QFrame* page : FrameSub) page->setFrameShape(QFrame::NoFrame);
    aboutPage_->LabelappVer()->setText(QString::fromUtf8(kProductTitle));
}

void frmMain::LayoutMainWindow() {
    const PointScale scale(*this);
    QSize optionSize;
    for (const QRadioButton* option : pageOptions_)
        optionSize = optionSize.expandedTo(option->sizeHint());
    // The proportions are those of the window's outer size, its frame included.
    const QSize outer = size() + (frameGeometry().size() - geometry().size());

    const MainWindowLayoutGeometry g = ComputeMainWindowLayout(
        {scale.ToPoints(outer), scale.ToPoints(optionSize), kNavButtonHeight});
    outerFrame_->setGeometry(scale.ToPixels(g.outerFrame));
    mainArea_->setGeometry(scale.ToPixels(g.mainArea));
    for (int i = 0; i < kPageCount; ++i) {
        navButtons_[i]->setGeometry(scale.ToPixels(g.navButtons[i]));
        pageOptions_[i]->setGeometry(scale.ToPixels(g.pageOptions[i]));
        FrameSub[i]->setGeometry(scale.ToPixels(g.page));
    }
    separator_->setGeometry(scale.ToPixels(g.separator));
}

void frmMain::OpenDataConnections() {
    connections_.dbConnectionString = BuildDbConnectionString(paths_);
    connections_.main = OpenMainConnection(connections_.dbConnectionString);
    ticketPage_->RefreshTicketGrid(false);
    connections_.distributionPath = CreateDistributionDb();
    connections_.distributionConnectionString =
        BuildDistributionConnectionString(connections_.distributionPath);
    connections_.distribution = OpenMainConnection(connections_.distributionConnectionString);
    RebuildDistribution(*connections_.main, *connections_.distribution);
}

void frmMain::ShowStartPage() {
    pageOptions_[kHistoryPage]->setChecked(true);
    ShowPage(FrameSub, kHistoryPage, kPageCount);
}

void frmMain::SwitchPage(int index) {
    // A page whose refresh fails stays shown as it is; the player is not told.
    try {
        if (index > kNewsPage) ShowPage(FrameSub, index, kPageCount);
        switch (index) {
            case kNewsPage:
                shell_.Open(QString::fromStdString(settings_.newsOperation),
                            QString::fromStdString(settings_.newsTarget),
                            FromPath(ProgramFolder()));
                break;
            case kHistoryPage:
                RecountCustomZoneColumns();
                break;
            case kChartPage:
                // The chart shows the history as it is; the recount follows it.
                chartPage_->ShowSelectedChart();
                RecountCustomZoneColumns();
                break;
            case kConditionPage:
                conditionPage_->EnterPage();
                break;
            case kTicketPage:
                conditionPage_->AnalyzeNumbers(0);
                break;
            default:
                break;
        }
    } catch (...) {
    }
}

void frmMain::RecountCustomZoneColumns() {
    RecountCustomZoneHistory(*connections_.main, zones_, yield_);
    // The grid shows the recounted zone columns the next time it is looked at.
    historyPage_->ReloadHistoryGrid();
}

void frmMain::ShowPage(std::span<QFrame* const> pages, int index, int count) {
    for (int i = 0; i < count; ++i) pages[i]->hide();
    pages[index]->show();
    pages[index]->repaint();
}

void frmMain::OpenHelpFile() {
    const std::filesystem::path programFolder = ProgramFolder();
    std::optional<std::filesystem::path> help = InstalledHelpDocument(programFolder);
    if (!help) {
        // A folder that cannot take the document still gets the request; the viewer tells the
        // player.
        InstallHelpDocument(paths_.folder);
        help = paths_.folder / kHelpFileName;
    }
    shell_.Open(QString::fromStdString(settings_.helpOperation), FromPath(*help),
                FromPath(programFolder));
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (pipelineBusy_) {
        dialogs_.ShowMessage(kBusyClosingMessage, MessageIcon::None);
        event->ignore();
        return;
    }
    if (historyPage_->Updating() || conditionPage_->Analysing()) {
        // The work uses the connections shutdown closes: close once it has finished.
        closeAfterUpdate_ = true;
        event->ignore();
        return;
    }
    Shutdown();
    event->accept();
}

void frmMain::Shutdown() noexcept {
    // The upkeep ends before the folder is let go, and the zones' save then never waits for
    // its read.
    EndUpkeep(upkeepPoll_, upkeep_);
    if (connections_.main) {
        conditionPage_->KeepSessionState();
        try {
            // Saves the zones in the recount's own transaction.
            NoYield noYield;
            RecountCustomZoneHistory(*connections_.main, zones_, noYield);
        } catch (...) {
            // The zones are the player's and are kept even so; the columns are counted again
            // when the history is next shown. Shutdown goes on whatever fails.
            SaveNumberZones(*connections_.main, zones_);
        }
    }
    const bool opened = connections_.main != nullptr;
    // The player is done with the window; a compaction left to the close happens unseen.
    hide();
    CloseData();
    if (opened) UpkeepAtClose(paths_);
    instanceLock_.reset();
}

void frmMain::ReleaseData() noexcept {
    CloseData();
    instanceLock_.reset();
}

void frmMain::CloseData() noexcept {
    conditionPage_->CloseOverview();
    ticketPage_->Grid()->CancelRefresh();
    CloseDataConnections(connections_);
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!(windowState() & Qt::WindowMinimized)) LayoutMainWindow();
    PlaceUpkeepLine();
}

}  // namespace quorvex
