/*
 * Builds the 投注号码 page and serves as the pipeline driver's view. The constructor makes every
 * widget, wires the pipeline buttons to RunPipelineButton and the grid's context menu to the
 * report and explanation signals, and sets up the odds line last. A button first completes any
 * pending grid refresh, then runs a PipelineDriver that calls back into this page: BeginStep and
 * EndStep bracket the step, the phase and progress calls drive the bar, and ShowTip and
 * SetFrameCaption report. After a step, oddsStale_ asks ShowStatus to recount the odds, but only
 * once the grid's new order has been read. LayoutPage places everything in points through
 * LayoutTicketPage.
 */
#include "ui/tickets/TicketPage.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "filters/FilterSettings.h"
#include "model/TicketEntry.h"
#include "pipeline/PrizeAmounts.h"
#include "pipeline/WheelMarks.h"
#include "store/StatementPump.h"
#include "ui/AppFont.h"
#include "ui/DisplayText.h"
#include "ui/PointScale.h"
#include "ui/ShellOpener.h"
#include "ui/conditions/ConditionPage.h"
#include "ui/frmMain.h"
#include "ui/tickets/TicketGrid.h"
#include "ui/tickets/TicketOddsLine.h"
#include "ui/tickets/TicketPageLayout.h"
#include "ui/tickets/TicketStatus.h"

namespace quorvex {
namespace {

// One button's caption and tool tip, as UTF-8 text that the constructor converts with
// QString::fromUtf8.
struct ButtonEntry {
    const char* caption;
    const char* toolTip;
};

// Indexed by PipelineButton.
constexpr ButtonEntry kButtons[kPipelineButtonCount] = {
    {"初始化...", "生成原始号码。（初始化之前请先在'过滤条件'中的'第一步:选取号码'中选号）"},
    {"过滤缩水", "按'过滤条件'中的设定,对上表中的号码进行过滤和缩水"},
    {"精选号码", "'过滤缩水'后剩下的号码仍然较多时,帮助您挑选出最终要投注的号码"},
    {"导出...", "上表中的数据导出到execl表格中,用于排版打印方便购买!"},
    {"删除", "删除全部记录"},
    {"开奖核对", "将上表中的号码与历史数据中同一期的开奖号码进行核对"},
    {"优化缩水",
     "在保号不变的前提下,用限定的时间寻找更少的号码(需先'过滤缩水'为保四、保五或保六型)"},
    {"多期核对", "将上表中当前这一期的号码与历史记录中多期的开奖号码核对,看看会中什么奖"},
};

// The buttons from left to right: the smaller wheel beside the wheel it shrinks, the check
// of several draws beside the draw check.
constexpr PipelineButton kButtonOrder[kPipelineButtonCount] = {
    PipelineButton::Generate,  PipelineButton::FilterAndWheel, PipelineButton::SmallerWheel,
    PipelineButton::PickBest,  PipelineButton::Export,         PipelineButton::Delete,
    PipelineButton::CheckDraw, PipelineButton::CheckDrawRange};

// Written with CR LF line breaks, like the tip text, and passed through ForDisplay before the
// label shows it.
constexpr const char* kStepsText =
    "第一步：请先“初始化...”根据选取的号码生成原始组合\r\n\r\n"
    "第二步：“过滤缩水”(按过滤条件中的设定)\r\n\r\n"
    "第三步：“精选号码”(可选)\r\n\r\n"
    "第四步：“导出...”把号码导出到EXCEL表格中以方便排版式打印\r\n\r\n"
    "注：“开奖核对”需要更新相应期数的数据后进行\r\n";

// Passed as stepsPanelWidth; LayoutTicketPage narrows the panel to the room right of the grid when
// there is less than this.
constexpr double kStepsPanelWidth = 300;  // points; narrower rooms wrap the lines
// BeginPhase gives the bar the range 0 to 100, so AdvancePhase shows a share: 2500 done of 10000
// shows 25. SetProgress uses it to skip updates smaller than a hundredth of the maximum.
constexpr int kPhaseBarSteps = 100;
// Set by FinishGridRefresh and SetFrameCaption while the grid reads its order; the OrderChanged
// handler clears the caption only while it is still exactly this text.
constexpr const char* kRefreshingCaption = "正在读取号码列表。。。。。。";

// The font shared by the steps text and the tip box.
QFont SongTi9() {
    return QFont(kSongTi, kSongTiPointSize);
}

}  // namespace

// Every widget is parented to frame_, steps_, tips_ or this, so Qt deletes it with the page. The
// grid gets a function rather than a connection, so it uses whatever main connection the window
// holds when it asks.
TicketPage::TicketPage(frmMain& window, QWidget* parent)
    : QWidget(parent),
      window_(window),
      frame_(new QGroupBox(QString::fromUtf8(kTicketFrameStartCaption), this)),
      grid_(new TicketGrid([&window] { return window.Connections().main.get(); }, frame_)),
      stop_(new QPushButton(QStringLiteral("停止"), frame_)),
      statusLine_(new QLabel(frame_)),
      steps_(new QGroupBox(QStringLiteral("操作步骤"), frame_)),
      stepsText_(new QLabel(ForDisplay(kStepsText), steps_)),
      tips_(new QGroupBox(QStringLiteral("操作提示"), frame_)),
      tipBox_(new QPlainTextEdit(tips_)),
      progress_(new QProgressBar(this)),
      reportAction_(new QAction(QStringLiteral("覆盖报告..."), this)),
      explainAction_(new QAction(QStringLiteral("为什么保留这注号码…"), this)) {
    // buttons_ is indexed by PipelineButton value in kButtons order; the left-to-right order on
    // screen comes from kButtonOrder in LayoutPage. The object name carries that index.
    for (int i = 0; i < kPipelineButtonCount; ++i) {
        buttons_[i] = new QPushButton(QString::fromUtf8(kButtons[i].caption), frame_);
        buttons_[i]->setToolTip(QString::fromUtf8(kButtons[i].toolTip));
        buttons_[i]->setObjectName(QStringLiteral("PipelineButton%1").arg(i));
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { RunPipelineButton(i); });
    }
    stop_->setObjectName(QStringLiteral("StopButton"));
    stop_->setToolTip(QStringLiteral("号码正在处理中,点这里可以停止"));
    // Hidden until BeginStep; raised because LayoutPage gives it the same geometry as the last
    // button, which it has to cover.
    stop_->hide();
    stop_->raise();
    // The click only asks the event loop yield for a stop; the running step decides when it halts.
    connect(stop_, &QPushButton::clicked, this, [this] { window_.EventLoopYield().RequestStop(); });
    // A caption a step set in the meantime is left alone; only the refreshing caption is cleared
    // once the order is in.
    connect(&grid_->Rows(), &TicketGridModel::OrderChanged, this, [this] {
        if (frame_->title() == QString::fromUtf8(kRefreshingCaption)) frame_->setTitle({});
        ShowStatus();
        NoticeUnwheeledOnce();
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TicketPage::ShowStatus);
    grid_->SetPrizeTable(ReadPrizeTable(window.AppSettings().prizeTable).table);
    reportAction_->setObjectName(QStringLiteral("WheelReportAction"));
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid_->addAction(reportAction_);
    connect(reportAction_, &QAction::triggered, this,
            [this] { emit WheelReportWanted(grid_->ShownIssue()); });
    explainAction_->setObjectName(QStringLiteral("ExplainAction"));
    grid_->addAction(explainAction_);
    // Rebuilds the ticket from the row's number cells, joined by spaces and parsed by
    // ReadTicketEntry; a parse fault is shown as a message and nothing is emitted.
    connect(explainAction_, &QAction::triggered, this, [this] {
        const int row = grid_->currentIndex().row();
        // currentIndex is invalid with no current row, and its row is then -1.
        if (row < 0) return;
        const TicketGridModel& rows = grid_->Rows();
        auto cell = [&](int column) { return rows.index(row, column).data().toString(); };
        QStringList numbers;
        for (int i = 0; i < kTicketSize; ++i)
            numbers << cell(TicketGridModel::kFirstNumberColumn + i);
        const TicketEntry entry = ReadTicketEntry(numbers.join(QLatin1Char(' ')).toStdString());
        if (!entry.ticket) {
            window_.DialogBoxes().ShowMessage(entry.fault, MessageIcon::Information);
            return;
        }
        // The issue is read from whichever column the model names 总期数, not from a fixed position.
        emit ExplanationWanted(cell(rows.ColumnIndex(QStringLiteral("总期数"))).toInt(),
                               *entry.ticket);
    });
    statusLine_->setObjectName(QStringLiteral("TicketStatusLine"));
    // The prize table is read a second time here, for the odds line and its prize money.
    const PrizeTable prizeTable = ReadPrizeTable(window.AppSettings().prizeTable).table;
    odds_ = new TicketOddsLine(prizeTable,
                               ReadPrizeMoney(prizeTable, window.AppSettings().ticketPrice,
                                              window.AppSettings().prizeAmounts),
                               this);
    connect(odds_, &TicketOddsLine::Changed, this, &TicketPage::ShowStatus);
    // odds_ exists from here on, so this call fills the status line, which the earlier guard in
    // ShowStatus did not.
    ShowStatus();

    stepsText_->setFont(SongTi9());
    stepsText_->setWordWrap(true);
    stepsText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* stepsFill = new QVBoxLayout(steps_);
    stepsFill->addWidget(stepsText_);

    tipBox_->setObjectName(QStringLiteral("TextChaoZuoTip"));
    tipBox_->setReadOnly(true);
    tipBox_->setFont(SongTi9());
    tipBox_->setToolTip(QStringLiteral("操作提示框"));
    tipBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    progress_->setTextVisible(false);
    // Stays hidden until the driver calls SetProgressVisible.
    progress_->hide();
}

// Returns silently without a main connection or while the window reports a step already running.
void TicketPage::RunPipelineButton(int index) {
    DataConnections& connections = window_.Connections();
    if (!connections.main || window_.PipelineBusy()) return;
    // The step reads the grid's current issue, so the previous order has to be complete before the
    // driver starts.
    FinishGridRefresh();
    // The step works with the pick and the ticks as they are: they outlive a killed program.
    // The save's disk sync runs beside the window, which the step then takes over.
    {
        // The pump exists only for this block: it ends with the closing brace, before the driver
        // takes over the window's event loop.
        const StatementPump pump(*connections.main, window_.EventLoopYield());
        window_.ConditionTab()->KeepSessionState();
    }
    // A local that the driver holds by pointer; both end with this method.
    const ExportFolders exportFolders(window_.Paths().exportFolders);
    PipelineDriver driver(*connections.main, window_.RecentDraws(), window_.Lottery(),
                          window_.DialogBoxes(), window_.EventLoopYield(), *this,
                          {window_.Pick(), window_.Filters(), window_.Zones(), &exportFolders,
                           window_.AppSettings().prizeTable, &keptDamaged_});
    // The index came from kButtons order, which follows PipelineButton, so the cast gives back the
    // button clicked.
    driver.RunPipelineButton(static_cast<quorvex::PipelineButton>(index));
    // Marked stale rather than recounted now: when the grid still has a refresh pending,
    // ShowStatus skips the recount, and the next OrderChanged performs it.
    oddsStale_ = true;
    ShowStatus();
}

// The frame's caption is saved and restored around the wait; the buttons and the busy flag are
// turned off and back on in reverse order.
void TicketPage::FinishGridRefresh() {
    if (!grid_->RefreshPending()) return;
    // A step reads the grid's current issue and rewrites the table: the order the last
    // step left is completed first, the page busy meanwhile.
    const QString caption = frame_->title();
    window_.SetPipelineBusy(true);
    SetButtonsEnabled(false);
    SetFrameCaption(kRefreshingCaption);
    grid_->FinishRefresh(window_.EventLoopYield());
    frame_->setTitle(caption);
    SetButtonsEnabled(true);
    window_.SetPipelineBusy(false);
}

bool TicketPage::WheelAskedFor() const {
    // 保七型 guarantees the full ticket size; any smaller guarantee means the player asked for a
    // wheel.
    return WheelGuarantee(window_.Filters().wheel) < kTicketSize;
}

void TicketPage::NoticeUnwheeledOnce() {
    // The first order read from the database tells of a "过滤缩水" a stop, a failure or an
    // ended program cut between its filter and its wheel.
    if (unwheeledNoticed_ || !window_.Connections().main) return;
    // Set before the remaining checks, so the notice is considered once per page, even when no
    // wheel is asked for or nothing is unwheeled.
    unwheeledNoticed_ = true;
    if (!WheelAskedFor()) return;
    const std::string notice = FilteredNotWheeledNotice(grid_->Rows().Marks().FilteredNotWheeled());
    if (notice.empty()) return;
    // Once the window shows; a step started meanwhile keeps the status line's word only.
    QTimer::singleShot(0, this, [this, notice] {
        if (!window_.EventLoopYield().StepRunning())
            window_.DialogBoxes().ShowMessage(notice, MessageIcon::Information);
    });
}

// Called on each order change, current row change, odds change, step end and at construction; it
// rebuilds the whole line each time.
void TicketPage::ShowStatus() {
    if (!odds_) return;  // the page is still being built
    // The recount waits until the grid holds no pending refresh, so it counts the new order's
    // tickets and not the old ones.
    if (oddsStale_ && !grid_->RefreshPending() && window_.Connections().main) {
        oddsStale_ = false;
        odds_->Recount(*window_.Connections().main, grid_->ShownIssue(),
                       IssueTicketCount(grid_->Rows().IssueCounts(), grid_->ShownIssue()));
    }
    QString text = QString::fromStdString(TicketStatusText(
        grid_->Rows().IssueCounts(), grid_->ShownIssue(),
        WheelAskedFor() && grid_->Rows().Marks().FilteredNotWheeled(grid_->ShownIssue())));
    // The odds follow the ticket counts after two spaces, and only when the odds line has text for
    // the shown issue.
    if (const QString odds = odds_->Text(grid_->ShownIssue()); !odds.isEmpty())
        text += QStringLiteral("  ") + odds;
    statusLine_->setText(text);
}

// An empty caption keeps the frame's current title. A range of 0 to 0 is Qt's busy indicator.
void TicketPage::BeginPhase(const std::string& caption, std::int64_t total) {
    if (!caption.empty()) SetFrameCaption(caption);
    phaseTotal_ = total;
    // A phase of unknown length shows the bar busy: it still moves while the window is served.
    progress_->setRange(0, total > 0 ? kPhaseBarSteps : 0);
    progress_->setValue(0);
}

// done is clamped to the total, so the bar never passes 100: with a total of 3, done 2 gives 2 *
// 100 / 3 = 66. The bar is updated only when the step changes.
void TicketPage::AdvancePhase(std::int64_t done) {
    if (phaseTotal_ <= 0) return;
    const auto step = static_cast<int>(std::min(done, phaseTotal_) * kPhaseBarSteps / phaseTotal_);
    if (step != progress_->value()) progress_->setValue(step);
}

// A raw range for SetProgress, unlike the 0 to 100 scale of the phase calls.
void TicketPage::SetProgressMaximum(int maximum) {
    progress_->setRange(0, maximum);
}

// Values above the maximum are dropped. With a maximum of 1,000,000 the step is 10,000: from
// 50,000, a report of 55,000 is skipped and 60,000 is shown. A value at or below the one shown, or
// at the maximum, is always set, so EndStep's SetProgress(0) resets the bar.
void TicketPage::SetProgress(int value) {
    if (value > progress_->maximum()) return;
    // Generation reports once per five-number prefix, hundreds of thousands of times on
    // the full pick: only a step the bar can show is worth the widget's time.
    const int step = std::max(1, progress_->maximum() / kPhaseBarSteps);
    const int shown = progress_->value();
    if (value > shown && value - shown < step && value != progress_->maximum()) return;
    progress_->setValue(value);
}

void TicketPage::ShowTip(const std::string& text, bool prepend) {
    // Each entry ends with a blank line in CR LF; prepend puts the new entry before the older
    // ones, otherwise the new entry replaces all earlier text.
    tipText_ = prepend ? text + "\r\n\r\n" + tipText_ : text + "\r\n\r\n";
    tipBox_->setPlainText(ForDisplay(tipText_));
}

void TicketPage::RefreshTicketGrid(bool emptyView) {
    // The steps refresh the grid last, after their writes, so the order may be read on
    // after the step has ended.
    grid_->RefreshTicketGrid(emptyView);
}

void TicketPage::Beep() {
    QApplication::beep();
}

void TicketPage::SetFrameCaption(const std::string& text) {
    // A step that ends while the grid still reads its new order leaves that on the status
    // line, so an empty grid of a second does not look like a step that wrote nothing.
    if (text.empty() && grid_->RefreshPending())
        frame_->setTitle(QString::fromUtf8(kRefreshingCaption));
    else
        frame_->setTitle(QString::fromStdString(text));
}

void TicketPage::SetProgressVisible(bool visible) {
    progress_->setVisible(visible);
}

// Each pipeline button and the coverage report action follow the same flag.
void TicketPage::SetButtonsEnabled(bool enabled) {
    for (QPushButton* button : buttons_) button->setEnabled(enabled);
    reportAction_->setEnabled(enabled);
}

void TicketPage::ShowTicketPage() {
    // Clicking the window's page option switches pages the same way a player's click does.
    window_.PageOption(kTicketPage)->click();
}

// The yield is told of the step and the Stop button before the page goes busy; the Stop button is
// shown last.
void TicketPage::BeginStep(StepStop& stop) {
    window_.EventLoopYield().BeginStep(stop, stop_);
    SetButtonsEnabled(false);
    window_.SetPipelineBusy(true);
    stop_->show();
}

void TicketPage::EndStep() {
    stop_->hide();
    window_.SetPipelineBusy(false);
    // Goes through SetProgress's throttle, which always lets a value at or below the one shown
    // through.
    SetProgress(0);
    SetFrameCaption({});
    SetProgressVisible(false);
    SetButtonsEnabled(true);
    // Last: the input held back during the step is handed on to an idle page.
    window_.EventLoopYield().EndStep();
}

bool TicketPage::StopRequested() const {
    return window_.StopRequested();
}

IssueNo TicketPage::CurrentGridIssue() {
    return grid_->CurrentGridIssue();
}

void TicketPage::KeepCurrentIssue(IssueNo issue) {
    grid_->KeepIssue(issue);
}

// A replacement chooser set with SetExportFileChooser takes precedence over the desktop dialog.
std::optional<std::filesystem::path> TicketPage::ChooseExportFile(
    const std::filesystem::path& suggested) {
    const QString file = QString::fromStdString(suggested.string());
    return chooseExportFile_ ? chooseExportFile_(file) : AskForExportFile(file);
}

std::optional<std::filesystem::path> TicketPage::AskForExportFile(const QString& suggested) {
    QString file = suggested;
    // A name alone goes into the player's documents, or home where there is no such folder.
    if (!QFileInfo(file).isAbsolute()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
        file = folder + QLatin1Char('/') + file;
    }
    QFileDialog dialog(this, QStringLiteral("导出..."), file,
                       QStringLiteral("Excel 工作簿 (*.xlsx)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    // A cancelled dialog, or one with no file chosen, gives nullopt, which the driver takes as no
    // export.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The chosen name is converted with QFile::encodeName before it becomes a std::filesystem
    // path.
    return std::filesystem::path(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
}

void TicketPage::OpenExportedFile(const std::filesystem::path& file) {
    // The file's folder goes as the third argument, beside the open verb and the file itself.
    window_.Shell().Open(QStringLiteral("open"), QString::fromStdString(file.string()),
                         QString::fromStdString(file.parent_path().string()));
}

void TicketPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Every resize places all the parts again from the new size.
    LayoutPage();
}

// Sizes are converted to points with PointScale, laid out by LayoutTicketPage, and converted back
// to pixels. Every button is assumed as tall as the first button's size hint.
void TicketPage::LayoutPage() {
    const PointScale scale(*this);
    const QSize button = buttons_[0]->sizeHint();
    TicketPageLayoutInput input;
    input.page = scale.ToPoints(size());
    input.frameCaptionHeight = scale.ToPoints(QSize(0, frame_->fontMetrics().height())).height();
    input.buttonHeight = scale.ToPoints(button).height();
    input.stepsPanelWidth = kStepsPanelWidth;
    input.stepsPanelHeightForWidth = [&](double width) {
        const int pixels = scale.WidthToPixels(width);
        return scale.ToPoints(QSize(0, steps_->heightForWidth(pixels))).height();
    };
    input.progressBarHeight = scale.ToPoints(progress_->sizeHint()).height();
    input.statusLineHeight = scale.ToPoints(QSize(0, statusLine_->sizeHint().height())).height();
    const TicketPageGeometry g = LayoutTicketPage(input);

    frame_->setGeometry(scale.ToPixels(g.frame));
    grid_->setGeometry(scale.ToPixels(g.grid));
    // The bar is shared evenly: a bar 600 points wide gives each of the eight buttons 75 points.
    const double buttonWidth = g.buttonBar.width() / kPipelineButtonCount;
    for (int place = 0; place < kPipelineButtonCount; ++place) {
        // place is the position from the left and kButtonOrder[place] is the button's index in
        // buttons_.
        buttons_[static_cast<int>(kButtonOrder[place])]->setGeometry(
            scale.ToPixels(QRectF(g.buttonBar.left() + place * buttonWidth, g.buttonBar.top(),
                                  buttonWidth, g.buttonBar.height())));
    }
    // Stop covers the rightmost button in kButtonOrder.
    stop_->setGeometry(
        buttons_[static_cast<int>(kButtonOrder[kPipelineButtonCount - 1])]->geometry());
    statusLine_->setGeometry(scale.ToPixels(g.statusLine));
    steps_->setGeometry(scale.ToPixels(g.stepsPanel));
    tips_->setGeometry(scale.ToPixels(g.tipPanel));
    // The text box reaches to 5 above the panel's bottom.
    const int margin = scale.WidthToPixels(5);
    // The caption's room is the font's height plus the margin, so the text box starts below the
    // group box title.
    const int captionRoom = tips_->fontMetrics().height() + margin;
    tipBox_->setGeometry(margin, captionRoom, std::max(0, tips_->width() - 2 * margin),
                         std::max(0, tips_->height() - captionRoom - margin));
    progress_->setGeometry(scale.ToPixels(g.progressBar));
}

}  // namespace quorvex
