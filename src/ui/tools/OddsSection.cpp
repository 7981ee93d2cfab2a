/*
 * Counts, for a typed issue, its tickets' odds in the next draw, and shows them as a summary text,
 * a per-level table, a bar chart and a line on the wheel guarantee. Run checks the connection, its
 * own button, the window's busy flag and the issue box, then runs the count through RunToolStep.
 * That step calls SetRunning to lock and unlock the controls and reports progress through
 * phaseView_. A finished count goes to Show, which fills the table and chart and then calls
 * ShowWheel; a stopped one clears everything. settingFault_ is written inside the step and read by
 * Show, so it always describes the latest run.
 */
#include "ui/tools/OddsSection.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

#include "pipeline/KeptShare.h"
#include "pipeline/OddsText.h"
#include "pipeline/PrizeAmounts.h"
#include "pipeline/wheel/WheelPayoff.h"
#include "pipeline/wheel/WheelReport.h"
#include "ui/DisplayText.h"
#include "ui/frmMain.h"
#include "ui/tickets/TicketGrid.h"
#include "ui/tickets/TicketPage.h"
#include "ui/tools/IssueBox.h"
#include "ui/tools/OddsChart.h"
#include "ui/tools/ScrollingSection.h"
#include "ui/tools/ToolBusy.h"
#include "ui/tools/ToolTables.h"

namespace quorvex {
namespace {

constexpr int kProgressWidth = 200;
constexpr QSize kLeastChartSize(300, 280);

constexpr const char* kNoIssueMessage = "请输入要计算中奖机会的期号(1到2147483646之间的整数)！";
constexpr const char* kBusyMessage = "号码运算正在进行中,请等它完成或停止后再计算中奖机会！";
constexpr const char* kReadFailedMessage = "读取号码时数据库出错,无法计算中奖机会！";
constexpr const char* kIntroText =
    "按该期的全部号码,精确计算下一期每个奖级至少中一注的机会、平均中奖注数、花费和平均回报。"
    "每注价格和各奖级奖金在 quorvex.ini 的 TicketPrice 和 PrizeAmounts 中设置。";
constexpr const char* kStoppedText = "已停止,没有算出中奖机会。";

}  // namespace

OddsSection::OddsSection(frmMain& window, QWidget* parent)
    : QWidget(parent),
      window_(window),
      issue_(new QLineEdit(this)),
      run_(new QPushButton(QStringLiteral("计算"), this)),
      stop_(new QPushButton(QStringLiteral("停止"), this)),
      phase_(new QLabel(this)),
      progress_(new QProgressBar(this)),
      phaseView_(*phase_, *progress_),
      summary_(new QLabel(QString::fromUtf8(kIntroText), this)),
      levels_(NewToolTable(
          {QStringLiteral("奖级"), QStringLiteral("奖金"), QStringLiteral("至少中一注(含更好)"),
           QStringLiteral("机会"), QStringLiteral("平均中奖注数"), QStringLiteral("保本所需奖金")},
          this)),
      chart_(new OddsChart(this)),
      wheel_(new QLabel(this)) {
    issue_->setObjectName(QStringLiteral("OddsIssue"));
    // Ten digits at most; the box is as wide as ten zeros plus 16 pixels.
    issue_->setMaxLength(10);
    issue_->setFixedWidth(issue_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) +
                          16);
    run_->setObjectName(QStringLiteral("RunOdds"));
    stop_->setObjectName(QStringLiteral("StopOdds"));
    stop_->setToolTip(QStringLiteral("中奖机会正在计算中,点这里可以停止"));
    stop_->setEnabled(false);
    phase_->setObjectName(QStringLiteral("OddsPhase"));
    progress_->setTextVisible(false);
    progress_->setFixedWidth(kProgressWidth);
    // The bar stays hidden until SetRunning(true) shows it.
    progress_->hide();
    summary_->setObjectName(QStringLiteral("OddsSummary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    levels_->setObjectName(QStringLiteral("OddsLevels"));
    // The table grows with its rows instead of scrolling inside itself; the whole section scrolls
    // instead.
    levels_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    wheel_->setObjectName(QStringLiteral("OddsWheel"));
    wheel_->setWordWrap(true);
    wheel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    chart_->setMinimumSize(kLeastChartSize);

    auto* inputs = new QHBoxLayout;
    inputs->addWidget(new QLabel(QStringLiteral("期号："), this));
    inputs->addWidget(issue_);
    inputs->addWidget(run_);
    inputs->addWidget(stop_);
    inputs->addSpacing(12);
    inputs->addWidget(phase_);
    inputs->addWidget(progress_);
    inputs->addStretch();

    auto* figures = new QVBoxLayout;
    figures->addWidget(levels_);
    figures->addWidget(wheel_);
    figures->addStretch();

    auto* results = new QHBoxLayout;
    results->addLayout(figures);
    results->addWidget(chart_, 1);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addLayout(inputs);
    column->addWidget(summary_);
    column->addLayout(results, 1);

    FillWithScrolling(this, content, QStringLiteral("OddsScroll"));

    connect(run_, &QPushButton::clicked, this, &OddsSection::Run);
    // Stop only asks the window's event-loop yield to stop. The count notices at its next yield,
    // and RunToolStep then reports it as stopped.
    connect(stop_, &QPushButton::clicked, this, [this] { window_.EventLoopYield().RequestStop(); });
    // Enter also runs. While a count is under way, run_ is disabled, so Run's isEnabled check
    // ignores a second Enter.
    connect(issue_, &QLineEdit::returnPressed, this, &OddsSection::Run);
}

void OddsSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The issue the ticket page shows, until the player types another.
    if (issue_->text().isEmpty())
        if (const IssueNo shown = window_.TicketTab()->Grid()->ShownIssue(); shown > 0)
            issue_->setText(QString::number(shown));
}

void OddsSection::CountFor(IssueNo issue) {
    // The issue goes through the box, so Run checks it exactly as if the player had typed it.
    issue_->setText(QString::number(issue));
    Run();
}

void OddsSection::Run() {
    SQLite::Database* db = window_.Connections().main.get();
    // Nothing happens without a main connection, or while this tool's own count holds run_
    // disabled.
    if (!db || !run_->isEnabled()) return;
    // Another step of the window, such as a ticket step, is running; the player is told to wait or
    // stop it.
    if (window_.PipelineBusy()) {
        window_.DialogBoxes().ShowMessage(kBusyMessage, MessageIcon::Information);
        return;
    }
    const std::optional<IssueNo> issue =
        ReadIssueBox(*issue_, window_.DialogBoxes(), kNoIssueMessage);
    // ReadIssueBox has already shown the message and selected the box.
    if (!issue) return;

    std::optional<TicketOdds> odds;
    const bool stopped = RunToolStep(
        window_, *db, stop_, [this](bool running) { SetRunning(running); }, phaseView_,
        kReadFailedMessage,
        [&](PipelineContext& context) {
            // The prize table, ticket price and prize amounts are read afresh on each run.
            const PrizeTableSetting table = ReadPrizeTable(window_.AppSettings().prizeTable);
            const PrizeMoney money = ReadPrizeMoney(table.table, window_.AppSettings().ticketPrice,
                                                    window_.AppSettings().prizeAmounts);
            // A faulty setting is named beside the figures it changed.
            settingFault_ = table.fault + money.fault;
            // odds stays empty if the step fails, or is stopped before this assignment completes.
            odds = OddsOfIssue(context, *issue, table.table, money);
        });
    // There are three ends. Odds found are shown, and a stop clears the figures. A refused or
    // failed step, already reported by the long step, leaves the previous figures as they were.
    if (odds)
        Show(*odds);
    else if (stopped)
        Clear(QString::fromUtf8(kStoppedText));
}

void OddsSection::SetRunning(bool running) {
    run_->setEnabled(!running);
    issue_->setReadOnly(running);
    // Running and idle states are exact opposites: the box is read-only rather than disabled, so
    // its text stays readable.
    stop_->setEnabled(running);
    progress_->setVisible(running);
    // Going idle clears the caption; a new run's caption comes from BeginPhase.
    if (!running) phase_->clear();
}

// A stopped count leaves no figures: the ones before do not stand beside the word "stopped".
void OddsSection::Clear(const QString& summary) {
    levels_->setRowCount(0);
    chart_->Clear();
    wheel_->clear();
    summary_->setText(summary);
}

void OddsSection::Show(const TicketOdds& odds) {
    // A faulty setting goes on its own line ahead of the odds text; with no fault nothing is
    // added.
    const std::string fault = settingFault_.empty() ? "" : settingFault_ + "\r\n";
    summary_->setText(ForDisplay(fault + OddsText(odds, false)).trimmed());
    // The row count is set first, so the loop runs exactly over odds.levels.
    levels_->setRowCount(static_cast<int>(odds.levels.size()));
    for (int row = 0; row < levels_->rowCount(); ++row) {
        const LevelOdds& level = odds.levels[row];
        // The share is the winning outcomes over all outcomes: 3 of 300 gives 0.01, shown by
        // ChancePercent.
        const double share =
            static_cast<double>(level.winningOutcomes) / static_cast<double>(odds.outcomes);
        levels_->setItem(row, 0, ToolCell(QString::fromStdString(level.name)));
        levels_->setItem(row, 1, ToolCell(QString::fromStdString(AmountText(level.amount))));
        levels_->setItem(
            row, 2,
            ToolCell(QString::fromStdString(OneInText(level.winningOutcomes, odds.outcomes))));
        levels_->setItem(row, 3, ToolCell(QString::fromStdString(ChancePercent(share))));
        levels_->setItem(row, 4, ToolCell(QString::number(level.expectedTickets, 'g', 3)));
        levels_->setItem(
            row, 5,
            ToolCell(level.breakEven
                         ? QString::fromStdString(YuanText(std::round(*level.breakEven)) + " 元")
                         : QStringLiteral("-")));
    }
    // Columns must be sized to their contents before FitTableWidth adds up their widths.
    levels_->resizeColumnsToContents();
    FitTableWidth(levels_);
    chart_->ShowOdds(odds);
    ShowWheel(odds);
}

void OddsSection::ShowWheel(const TicketOdds& odds) {
    // The line is emptied first, so each early return below leaves it blank.
    wheel_->clear();
    SQLite::Database& db = *window_.Connections().main;
    try {
        const std::optional<int> N = IssueGuarantee(db, odds.issue);
        // An issue without a guarantee, or one whose guarantee is not below kTicketSize, gets no
        // wheel line.
        if (!N || *N >= kTicketSize) return;
        const KeptShare kept =
            CountKeptShare(db, window_.Pick(), window_.Filters(), window_.Zones());
        // When the current pick is the whole game, the kept share cannot describe this issue, so
        // the player is asked to select the issue's pick.
        if (kept.wholeGame) {
            wheel_->setText(
                QStringLiteral(
                    "该期号码是保%1型缩水留下的。在'过滤条件'中选出它们所来自的选号,这里就会给出"
                    "保号兑现的机会。")
                    .arg(*N));
            return;
        }
        wheel_->setText(QString::fromStdString(
            WheelPayoffText({*N, kept.keptTickets, odds.tickets, odds.ticketPrice})));
    } catch (const std::exception&) {
        wheel_->setText(QStringLiteral("读取过滤条件时数据库出错,算不出保号兑现的机会。"));
    }
}

}  // namespace quorvex
