/*
 * Builds the back-test tab: a spin box for how many recent draws to test, a run button, a summary
 * label, an edge label, a per-condition table, the pass/fail chart and a table of failing draws.
 * Run opens a LongStep on the main database and stores the page's zones. It then computes the
 * back-test result and the kept share inside one Attempt. Only after the step's scope ends does it
 * fill the widgets, through Show and then ShowEdge. The section keeps no result between runs; each
 * run rewrites what the widgets show.
 */
#include "ui/tools/BackTestSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

#include "filters/ConditionCatalogue.h"
#include "filters/ConditionEdge.h"
#include "model/NumberZones.h"
#include "store/LongStep.h"
#include "ui/WindowStep.h"
#include "ui/frmMain.h"
#include "ui/tools/BackTestChart.h"
#include "ui/tools/ShareText.h"
#include "ui/tools/ToolTables.h"

namespace quorvex {
namespace {

// Upper bound of the draw-count spin box; the lower bound set below is 1.
constexpr int kMostDraws = 99999;
// Shown when the back-test returns no draws at all, which the message ties to having fewer than
// two stored draws.
constexpr const char* kNoDrawsMessage = "历史记录不足,无法回测！至少需要两期开奖号码。";
constexpr const char* kReadFailedMessage = "读取开奖记录或过滤条件时数据库出错,无法回测！";

}  // namespace

BackTestSection::BackTestSection(frmMain& window, QWidget* parent)
    : QWidget(parent),
      window_(window),
      drawCount_(new QSpinBox(this)),
      run_(new QPushButton(QStringLiteral("开始回测"), this)),
      summary_(new QLabel(this)),
      edge_(new QLabel(this)),
      conditions_(NewToolTable({QStringLiteral("条件"), QStringLiteral("勾选"),
                                QStringLiteral("通过期数"), QStringLiteral("通过比例")},
                               this)),
      chart_(new BackTestChart(this)),
      failures_(NewToolTable({QStringLiteral("期号"), QStringLiteral("开奖号码"),
                              QStringLiteral("未通过的条件(该期的值)")},
                             this)) {
    drawCount_->setObjectName(QStringLiteral("BackTestDraws"));
    // The player can ask for more draws than are stored; the count returned in the result, not
    // this value, is what the summary reports.
    drawCount_->setRange(1, kMostDraws);
    drawCount_->setValue(kDefaultDraws);
    drawCount_->setSuffix(QStringLiteral(" 期"));
    run_->setObjectName(QStringLiteral("RunBackTest"));
    summary_->setObjectName(QStringLiteral("BackTestSummary"));
    summary_->setWordWrap(true);
    summary_->setText(QStringLiteral(
        "按当前各条件的设置、勾选和自定义区间,检验最近各期的开奖号码作为当期的一注能否通过过滤。"));
    edge_->setObjectName(QStringLiteral("BackTestEdge"));
    edge_->setWordWrap(true);
    conditions_->setObjectName(QStringLiteral("BackTestConditions"));
    failures_->setObjectName(QStringLiteral("BackTestFailures"));
    StretchLastColumn(failures_);

    // The rows get their names before any run so the table can be sized at once; condition n
    // always lives in row n-1, the same row Show rewrites later.
    conditions_->setRowCount(kConditionCount);
    for (int n = 1; n <= kConditionCount; ++n)
        conditions_->setItem(n - 1, 0, ToolCell(QString::fromUtf8(ConditionCatalogue::Name(n))));
    conditions_->resizeColumnsToContents();
    FitTableWidth(conditions_);

    auto* inputs = new QHBoxLayout;
    inputs->addWidget(new QLabel(QStringLiteral("回测最近"), this));
    inputs->addWidget(drawCount_);
    inputs->addWidget(run_);
    inputs->addStretch();

    auto* draws = new QVBoxLayout;
    draws->addWidget(chart_, 1);
    draws->addWidget(new QLabel(QStringLiteral("未通过的开奖号码(最近的在前)："), this));
    draws->addWidget(failures_, 1);

    auto* results = new QHBoxLayout;
    results->addWidget(conditions_);
    results->addLayout(draws, 1);

    // The grid's 温度值 of a stored draw counts one draw fewer than the filter of its issue
    // counted, so the two may differ; the player is told why.
    auto* note = new QLabel(QStringLiteral("温度值按该期开奖前最近的10期计算,与当时过滤该期时相同；"
                                           "历史数据中的温度值只计该期之前的9期,两者可能不同。"),
                            this);
    note->setObjectName(QStringLiteral("BackTestNote"));
    note->setWordWrap(true);

    auto* column = new QVBoxLayout(this);
    column->addLayout(inputs);
    column->addWidget(summary_);
    column->addWidget(edge_);
    column->addWidget(note);
    column->addLayout(results, 1);

    connect(run_, &QPushButton::clicked, this, &BackTestSection::Run);
}

void BackTestSection::Run() {
    SQLite::Database* db = window_.Connections().main.get();
    if (!db) return;
    BackTestResult result;
    KeptShare kept;
    {
        WindowStep host(window_.EventLoopYield());
        LongStep step(*db, window_.EventLoopYield(), host, window_.DialogBoxes(),
                      {.refusal = kStepWaitsForWriteMessage, .failure = kReadFailedMessage},
                      StatementPumping::ByTheStep);
        // When the step does not start, nothing is read or computed; LongStep is handed the
        // refusal and failure texts to show in that case.
        if (!step.Started()) return;
        // The zone conditions read the stored letters, so the page's current zones go there
        // first, as before a filter run.
        SaveNumberZones(*db, window_.Zones());
        // Both results come from one Attempt, so a database error in either one ends the run with
        // the failure message; a false return skips all display and leaves the previous results on
        // screen.
        if (!step.Attempt([&] {
                result = RunBackTest(*db, window_.Filters(), drawCount_->value());
                kept = CountKeptShare(*db, window_.Pick(), window_.Filters(), window_.Zones());
            }))
            return;
    }
    // Show reads front() and back() and divides by the draw count, so an empty result must stop
    // here, leaving the widgets as they were.
    if (result.draws.empty()) {
        window_.DialogBoxes().ShowMessage(kNoDrawsMessage, MessageIcon::Information);
        return;
    }
    Show(result);
    ShowEdge(result, kept);
}

void BackTestSection::ShowEdge(const BackTestResult& result, const KeptShare& kept) {
    // Brings together the tickets kept against the pick's tickets, the draws that passed every
    // ticked condition against the draws tested, and kept.wholeGame; EdgeVerdict turns them into
    // the label's text.
    const ConditionEdge edge{kept.keptTickets, kept.pickTickets, result.passedAllTicked,
                             result.DrawCount(), kept.wholeGame};
    edge_->setText(QString::fromStdString(EdgeVerdict(edge)));
}

void BackTestSection::Show(const BackTestResult& result) {
    // Known non-zero here, because Run returns on an empty result before calling Show.
    const int draws = result.DrawCount();
    // The draws run oldest first, so front() gives the first issue of the range and back() the
    // last; e.g. 100 draws with 37 passing gives "100 期" and a share of ShareText(0.37).
    summary_->setText(QStringLiteral("共回测最近 %1 期(第%2期～第%3期),同时通过全部已勾选条件的有 "
                                     "%4 期,占 %5。")
                          .arg(draws)
                          .arg(result.draws.front().measured.issue)
                          .arg(result.draws.back().measured.issue)
                          .arg(result.passedAllTicked)
                          .arg(ShareText(static_cast<double>(result.passedAllTicked) / draws)));

    // Each row gets fresh items on every run; every cell of an unticked condition passes true as
    // ToolCell's second argument.
    for (int n = 1; n <= kConditionCount; ++n) {
        const bool ticked = result.Ticked(n);
        conditions_->setItem(n - 1, 0,
                             ToolCell(QString::fromUtf8(ConditionCatalogue::Name(n)), !ticked));
        conditions_->setItem(
            n - 1, 1, ToolCell(ticked ? QStringLiteral("是") : QStringLiteral("否"), !ticked));
        conditions_->setItem(n - 1, 2, ToolCell(QString::number(result.Passed(n)), !ticked));
        conditions_->setItem(n - 1, 3, ToolCell(ShareText(result.Share(n)), !ticked));
    }
    conditions_->resizeColumnsToContents();
    FitTableWidth(conditions_);

    chart_->ShowResult(result);

    // One row per draw that did not pass every ticked condition; e.g. 100 draws with 37 passing
    // gives 63 rows.
    failures_->setRowCount(result.DrawCount() - result.passedAllTicked);
    int row = 0;
    // Walking in reverse lists the newest failing draw first, as the label above the table says.
    for (auto draw = result.draws.rbegin(); draw != result.draws.rend(); ++draw) {
        if (draw->PassesAllTicked()) continue;
        QStringList failed;
        // Each failed condition appears as its name with that draw's value in brackets, and the
        // entries are joined with 、.
        for (int n : draw->failed)
            failed << QStringLiteral("%1(%2)")
                          .arg(QString::fromUtf8(ConditionCatalogue::Name(n)))
                          .arg(draw->measured.Value(n));
        failures_->setItem(row, 0, ToolCell(QString::number(draw->measured.issue)));
        failures_->setItem(row, 1, ToolCell(NumbersText(draw->measured.numbers)));
        failures_->setItem(row, 2, ToolCell(failed.join(QStringLiteral("、"))));
        ++row;
    }
}

}  // namespace quorvex
