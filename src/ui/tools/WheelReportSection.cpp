/*
 * Builds a report page that counts how well an issue's tickets meet every possible draw and checks
 * their guarantee. The constructor creates the issue box, the Run, Stop and Copy buttons, a match
 * table, a bar chart and a holes table, lays them out in a scrolling column and wires the buttons.
 * Run refuses, with a message, when the pipeline is busy, the issue is invalid or the pick makes
 * no ticket; otherwise it hands ReportWheel to RunToolStep, which calls SetRunning around the work
 * and feeds phaseView_. A finished report flows through Show into the table, the chart,
 * ShowGuarantee and the copy text reportText_; a stopped one empties them all through ShowStopped.
 * ShowPick refreshes the pick line from the window's pick panel on construction, on each show and
 * before each run.
 */
#include "ui/tools/WheelReportSection.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "ui/DisplayText.h"
#include "ui/frmMain.h"
#include "ui/tickets/TicketGrid.h"
#include "ui/tickets/TicketPage.h"
#include "ui/tools/IssueBox.h"
#include "ui/tools/ScrollingSection.h"
#include "ui/tools/ShareText.h"
#include "ui/tools/ToolBusy.h"
#include "ui/tools/ToolTables.h"
#include "ui/tools/WheelReportChart.h"

namespace quorvex {
namespace {

constexpr int kProgressWidth = 200;
// The holes table is never shorter than its header plus this many rows, so a few holes show
// without scrolling even when the layout squeezes the column.
constexpr int kLeastHoleRows = 4;
constexpr QSize kLeastChartSize(240, 280);

constexpr const char* kNoIssueMessage = "请输入要生成覆盖报告的期号(1到2147483646之间的整数)！";
constexpr const char* kNoPickMessage =
    "号码还没有选取,或者已选的号码个数太少,无法生成覆盖报告！请先在'过滤条件'中选出这些号码"
    "所来自的选号。";
constexpr const char* kBusyMessage = "号码运算正在进行中,请等它完成或停止后再生成覆盖报告！";
constexpr const char* kReadFailedMessage = "读取号码时数据库出错,无法生成覆盖报告！";
constexpr const char* kIntroText =
    "按'过滤条件'页当前的选号,统计每一种开奖号码与该期号码的最好成绩,并验证过滤缩水的保号。";

}  // namespace

WheelReportSection::WheelReportSection(frmMain& window, QWidget* parent)
    : QWidget(parent),
      window_(window),
      issue_(new QLineEdit(this)),
      pickLine_(new QLabel(this)),
      run_(new QPushButton(QStringLiteral("生成报告"), this)),
      stop_(new QPushButton(QStringLiteral("停止"), this)),
      copy_(new QPushButton(QStringLiteral("复制报告"), this)),
      phase_(new QLabel(this)),
      progress_(new QProgressBar(this)),
      phaseView_(*phase_, *progress_),
      summary_(new QLabel(QString::fromUtf8(kIntroText), this)),
      matches_(NewToolTable(
          {QStringLiteral("最好成绩"), QStringLiteral("选号之内(种)"), QStringLiteral("比例"),
           QStringLiteral("35选7(种)"), QStringLiteral("比例")},
          this)),
      chart_(new WheelReportChart(this)),
      guarantee_(new QLabel(this)),
      holes_(NewToolTable({QStringLiteral("漏洞号码")}, this)) {
    issue_->setObjectName(QStringLiteral("WheelReportIssue"));
    // Ten characters, and the box is as wide as ten zeros plus a fixed padding for its frame and
    // margins.
    issue_->setMaxLength(10);
    issue_->setFixedWidth(issue_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) +
                          16);
    pickLine_->setObjectName(QStringLiteral("WheelReportPick"));
    pickLine_->setWordWrap(true);
    run_->setObjectName(QStringLiteral("RunWheelReport"));
    stop_->setObjectName(QStringLiteral("StopWheelReport"));
    stop_->setToolTip(QStringLiteral("覆盖报告正在生成中,点这里可以停止"));
    stop_->setEnabled(false);
    copy_->setObjectName(QStringLiteral("CopyWheelReport"));
    copy_->setToolTip(QStringLiteral("把报告的全文复制到剪贴板"));
    copy_->setEnabled(false);
    phase_->setObjectName(QStringLiteral("WheelReportPhase"));
    progress_->setTextVisible(false);
    progress_->setFixedWidth(kProgressWidth);
    progress_->hide();
    summary_->setObjectName(QStringLiteral("WheelReportSummary"));
    summary_->setWordWrap(true);
    matches_->setObjectName(QStringLiteral("WheelReportMatches"));
    // One row per match count from kTicketSize down to kLowestReportedMatch, with k in row
    // kTicketSize - k, so the top row is the full match; were the two 7 and 3, five rows would
    // hold k = 7 to 3, with k = 5 in row 2. Show fills the other columns by the same mapping.
    matches_->setRowCount(kTicketSize - kLowestReportedMatch + 1);
    for (int k = kTicketSize; k >= kLowestReportedMatch; --k)
        matches_->setItem(kTicketSize - k, 0,
                          ToolCell(k == kTicketSize ? QStringLiteral("中7个")
                                                    : QStringLiteral("至少中%1个").arg(k)));
    // Only the label column has text yet; Show resizes and refits again once the numbers widen the
    // other columns.
    matches_->resizeColumnsToContents();
    FitTableWidth(matches_);
    // Header, every row and the frame on both sides, so the table never scrolls and leaves no
    // blank space below its last row.
    matches_->setFixedHeight(matches_->horizontalHeader()->sizeHint().height() +
                             matches_->rowCount() *
                                 matches_->verticalHeader()->defaultSectionSize() +
                             2 * matches_->frameWidth());
    guarantee_->setObjectName(QStringLiteral("WheelReportGuarantee"));
    guarantee_->setWordWrap(true);
    guarantee_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    holes_->setObjectName(QStringLiteral("WheelReportHoles"));
    holes_->setMinimumHeight(holes_->horizontalHeader()->sizeHint().height() +
                             kLeastHoleRows * holes_->verticalHeader()->defaultSectionSize() +
                             2 * holes_->frameWidth());
    chart_->setMinimumSize(kLeastChartSize);
    StretchLastColumn(holes_);
    // The holes table takes the match table's width so the two line up in one column; Show repeats
    // this after the columns resize.
    holes_->setFixedWidth(matches_->width());

    auto* inputs = new QHBoxLayout;
    inputs->addWidget(new QLabel(QStringLiteral("期号："), this));
    inputs->addWidget(issue_);
    inputs->addWidget(run_);
    inputs->addWidget(stop_);
    inputs->addWidget(copy_);
    inputs->addSpacing(12);
    inputs->addWidget(phase_);
    inputs->addWidget(progress_);
    inputs->addStretch();

    auto* numbers = new QVBoxLayout;
    numbers->addWidget(matches_);
    numbers->addWidget(guarantee_);
    numbers->addWidget(holes_, 1);

    auto* results = new QHBoxLayout;
    results->addLayout(numbers);
    results->addWidget(chart_, 1);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addLayout(inputs);
    column->addWidget(pickLine_);
    column->addWidget(summary_);
    column->addLayout(results, 1);

    FillWithScrolling(this, content, QStringLiteral("WheelReportScroll"));

    connect(run_, &QPushButton::clicked, this, &WheelReportSection::Run);
    // Stop only puts a request on the window's EventLoopYield, which the running step is handed
    // through the window; outside a run SetRunning keeps the button disabled.
    connect(stop_, &QPushButton::clicked, this, [this] { window_.EventLoopYield().RequestStop(); });
    connect(copy_, &QPushButton::clicked, this, &WheelReportSection::Copy);
    // Return in the issue box takes the same path as the button, so Run's check of
    // run_->isEnabled() also turns it away while a report runs.
    connect(issue_, &QLineEdit::returnPressed, this, &WheelReportSection::Run);
    ShowPick();
}

void WheelReportSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The pick may have changed on the condition page while this section was hidden.
    ShowPick();
    // The issue the ticket page shows, until the player types another.
    if (issue_->text().isEmpty())
        if (const IssueNo shown = window_.TicketTab()->Grid()->ShownIssue(); shown > 0)
            issue_->setText(QString::number(shown));
}

void WheelReportSection::ShowPick() {
    const PickPanel& pick = window_.Pick();
    if (pick.PickedCount() + pick.BankerCount() == 0) {
        pickLine_->setText(QStringLiteral("选号：(未选号)"));
        return;
    }
    QString text = QStringLiteral("选号：") + NumbersText(pick.PickedNumbers());
    if (pick.BankerCount() > 0)
        text += QStringLiteral("  胆码：") + NumbersText(pick.BankerNumbers());
    pickLine_->setText(text);
}

void WheelReportSection::ReportOn(IssueNo issue) {
    issue_->setText(QString::number(issue));
    Run();
}

void WheelReportSection::Run() {
    SQLite::Database* db = window_.Connections().main.get();
    // No database or a report already running (SetRunning disabled run_): nothing to do and no
    // message.
    if (!db || !run_->isEnabled()) return;
    ShowPick();
    if (window_.PipelineBusy()) {
        window_.DialogBoxes().ShowMessage(kBusyMessage, MessageIcon::Information);
        return;
    }
    // ReadIssueBox gets the dialog boxes and the message for bad input; an empty result ends Run
    // here with nothing else changed.
    const std::optional<IssueNo> issue =
        ReadIssueBox(*issue_, window_.DialogBoxes(), kNoIssueMessage);
    if (!issue) return;
    // A pick that makes no ticket has no draws to count and no guarantee to check.
    if (window_.Pick().TicketCount() == 0) {
        window_.DialogBoxes().ShowMessage(kNoPickMessage, MessageIcon::Information);
        return;
    }

    // report stays empty when the step is stopped or fails; a report that came back is shown even
    // if stopped is also true, and a failure that is no stop leaves the previous report in place.
    std::optional<WheelReport> report;
    const bool stopped = RunToolStep(
        window_, *db, stop_, [this](bool running) { SetRunning(running); }, phaseView_,
        kReadFailedMessage,
        [&](PipelineContext& context) {
            // The issue, the pick's masks, the filters and the zones are read when the step runs,
            // after the checks above.
            report = ReportWheel(
                context, {*issue, MasksOf(window_.Pick()), {window_.Filters(), window_.Zones()}});
        });
    if (report)
        Show(*report);
    else if (stopped)
        ShowStopped();
}

// While the report runs (ToolBusy), its issue stays as typed and its Stop is the one that counts.
void WheelReportSection::SetRunning(bool running) {
    run_->setEnabled(!running);
    issue_->setReadOnly(running);
    stop_->setEnabled(running);
    progress_->setVisible(running);
    // During a run phaseView_ writes into the phase label; it is cleared only when the run ends.
    if (!running) phase_->clear();
}

// A stopped report leaves none; the one before does not stand beside the word "stopped".
// A report refused or failed leaves the one before, as its message says nothing changed.
void WheelReportSection::ShowStopped() {
    // Column 0 keeps its match labels; takeItem hands each number cell to the caller, so deleting
    // it frees it and leaves the cell empty.
    for (int row = 0; row < matches_->rowCount(); ++row)
        for (int column = 1; column < matches_->columnCount(); ++column)
            delete matches_->takeItem(row, column);
    chart_->Clear();
    guarantee_->clear();
    holes_->setRowCount(0);
    summary_->setText(QString::fromUtf8(kWheelReportStopped));
    // Copy is disabled along with the text, so the clipboard can't receive a report that is no
    // longer shown.
    reportText_.clear();
    copy_->setEnabled(false);
}

void WheelReportSection::Show(const WheelReport& report) {
    const BestMatches& m = report.matches;
    summary_->setText(
        QStringLiteral("第%1期 %2 注号码：开奖号码在选号之内的共 %3 种,35选7的开奖号码共 "
                       "%4 种,下表是这些开奖号码与该期号码的最好成绩。")
            .arg(report.issue)
            .arg(report.tickets)
            .arg(m.pickDraws.draws)
            .arg(m.allDraws.draws));
    // Same row mapping as the constructor: row kTicketSize - k holds the count and share of draws
    // that some ticket meets in at least k numbers, first within the pick, then of all draws.
    for (int k = kTicketSize; k >= kLowestReportedMatch; --k) {
        const int row = kTicketSize - k;
        matches_->setItem(row, 1, ToolCell(QString::number(m.pickDraws.atLeast[k])));
        matches_->setItem(row, 2, ToolCell(ShareText(m.pickDraws.Share(k))));
        matches_->setItem(row, 3, ToolCell(QString::number(m.allDraws.atLeast[k])));
        matches_->setItem(row, 4, ToolCell(ShareText(m.allDraws.Share(k))));
    }
    // The new numbers may widen the columns, so the table is refitted and the holes table follows
    // its width again.
    matches_->resizeColumnsToContents();
    FitTableWidth(matches_);
    holes_->setFixedWidth(matches_->width());
    chart_->ShowMatches(m);
    ShowGuarantee(report);
    // Kept as text for Copy, which passes it through ForDisplay at the moment of copying.
    reportText_ = WheelReportText(report);
    copy_->setEnabled(true);
}

void WheelReportSection::ShowGuarantee(const WheelReport& report) {
    // Rows are dropped first, so an earlier report's holes never stand beside a message that there
    // is no guarantee.
    holes_->setRowCount(0);
    if (!report.guarantee) {
        guarantee_->setText(QStringLiteral("该期号码不是同一次保号缩水留下的,没有保号可以验证。"));
        return;
    }
    const GuaranteeCheck& check = *report.guarantee;
    QString text = ForDisplay(GuaranteeVerdict(check)).trimmed();
    // holes.first lists some of the holes and holes.count counts all of them; with a count of 120
    // and 50 listed, a line says the table shows the first 50.
    if (check.holes.count > static_cast<std::int64_t>(check.holes.first.size()))
        text += QStringLiteral("\n下表列出漏洞的前 %1 注。").arg(check.holes.first.size());
    guarantee_->setText(text);
    holes_->setRowCount(static_cast<int>(check.holes.first.size()));
    for (int row = 0; row < holes_->rowCount(); ++row)
        holes_->setItem(row, 0, ToolCell(NumbersText(check.holes.first[row])));
}

void WheelReportSection::Copy() {
    // Copies whatever reportText_ holds; the button is enabled only after Show has set it.
    QApplication::clipboard()->setText(ForDisplay(reportText_));
}

}  // namespace quorvex
