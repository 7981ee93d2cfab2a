/*
 * Builds the tool that sets conditions' allowed ranges from recent draws: a combo of 全部 and each
 * condition, a coverage percent, a draw count, an apply button and a results table. Apply opens a
 * LongStep, asks the player to confirm, stores the page's zones and calls SetRangesFromHistory for
 * the chosen conditions. Show then lists each range with the condition's description and its
 * coverage. ConditionsChanged is emitted when any range came back, and a last message names the
 * conditions left unchanged. The combo's first item is 全部 and item n names condition n, so the
 * index chosen is the condition number itself.
 */
#include "ui/tools/HistoryRangeSection.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>
#include <string>
#include <vector>

#include "filters/ConditionCatalogue.h"
#include "filters/ConditionStorage.h"
#include "model/NumberZones.h"
#include "store/LongStep.h"
#include "ui/WindowStep.h"
#include "ui/frmMain.h"
#include "ui/tools/ShareText.h"
#include "ui/tools/ToolTables.h"

namespace quorvex {
namespace {

constexpr int kMostDraws = 99999;
constexpr const char* kApplyCaption = "按历史设置";
constexpr const char* kNoDrawsMessage = "历史记录不足,无法按历史设置！至少需要两期开奖号码。";
constexpr const char* kReadFailedMessage = "读取开奖记录或过滤条件时数据库出错,未修改任何条件！";

// Decimal text for the numbers in the Chinese messages.
std::string Num(int value) {
    return std::to_string(value);
}

}  // namespace

HistoryRangeSection::HistoryRangeSection(frmMain& window, QWidget* parent)
    : QWidget(parent),
      window_(window),
      condition_(new QComboBox(this)),
      percent_(new QSpinBox(this)),
      drawCount_(new QSpinBox(this)),
      apply_(new QPushButton(QString::fromUtf8(kApplyCaption), this)),
      results_(NewToolTable(
          {QStringLiteral("条件"), QStringLiteral("现在的设置"), QStringLiteral("覆盖期数")},
          this)) {
    condition_->setObjectName(QStringLiteral("HistoryRangeCondition"));
    condition_->addItem(QStringLiteral("全部"));
    for (int n = 1; n <= kConditionCount; ++n)
        condition_->addItem(QString::fromUtf8(ConditionCatalogue::Name(n)));
    percent_->setObjectName(QStringLiteral("HistoryRangePercent"));
    // Coverage is a whole percentage from 1 to 100.
    percent_->setRange(1, 100);
    percent_->setValue(kDefaultPercent);
    percent_->setSuffix(QStringLiteral("%"));
    drawCount_->setObjectName(QStringLiteral("HistoryRangeDraws"));
    drawCount_->setRange(1, kMostDraws);
    drawCount_->setValue(kDefaultDraws);
    drawCount_->setSuffix(QStringLiteral(" 期"));
    apply_->setObjectName(QStringLiteral("ApplyHistoryRange"));

    results_->setObjectName(QStringLiteral("HistoryRangeResults"));
    StretchLastColumn(results_);

    auto* inputs = new QHBoxLayout;
    inputs->addWidget(new QLabel(QStringLiteral("条件："), this));
    inputs->addWidget(condition_);
    inputs->addSpacing(12);
    inputs->addWidget(new QLabel(QStringLiteral("覆盖比例："), this));
    inputs->addWidget(percent_);
    inputs->addSpacing(12);
    inputs->addWidget(new QLabel(QStringLiteral("参考最近："), this));
    inputs->addWidget(drawCount_);
    inputs->addSpacing(12);
    inputs->addWidget(apply_);
    inputs->addStretch();

    auto* explanation = new QLabel(
        QStringLiteral("把所选条件的允许值设为最近各期开奖号码(作为当期的一注)的取值中,"
                       "能覆盖所选比例的最窄范围;范围宽度相同时取覆盖期数多的,再相同时取较小的。"
                       "设置与在“过滤条件”页上按“修改条件”完全相同。"),
        this);
    explanation->setWordWrap(true);

    auto* column = new QVBoxLayout(this);
    column->addLayout(inputs);
    column->addWidget(explanation);
    column->addWidget(results_, 1);

    connect(apply_, &QPushButton::clicked, this, &HistoryRangeSection::Apply);
}

void HistoryRangeSection::Apply() {
    SQLite::Database* db = window_.Connections().main.get();
    if (!db) return;
    // The step stays open until Apply returns, across the confirmation, the computation and the
    // closing messages.
    WindowStep host(window_.EventLoopYield());
    LongStep step(*db, window_.EventLoopYield(), host, window_.DialogBoxes(),
                  {.refusal = kWriteInProgressMessage, .failure = kReadFailedMessage},
                  StatementPumping::ByTheStep);
    if (!step.Started()) return;
    std::vector<int> conditions;
    // Item n of the combo is condition n, so any index other than the all-conditions one goes
    // straight into the list.
    const int chosen = condition_->currentIndex();
    if (chosen == kAllConditions)
        for (int n = 1; n <= kConditionCount; ++n) conditions.push_back(n);
    else
        conditions.push_back(chosen);
    // e.g. all conditions read as "全部 N 个条件", with N the condition count; a single one reads as
    // its name in quotes.
    const std::string which = chosen == kAllConditions
                                  ? std::string("全部 ") + Num(kConditionCount) + " 个条件"
                                  : std::string("“") + ConditionCatalogue::Name(chosen) + "”";
    const bool go = window_.DialogBoxes().AskYesNo(
        "将按最近 " + Num(drawCount_->value()) + " 期开奖号码,把" + which + "设为覆盖其中 " +
        Num(percent_->value()) + "% 的最窄范围,原有设置将被替换。是否继续？");
    // Declining returns before the zones are saved, so the database is left untouched.
    if (!go) return;

    // The zone conditions read the stored letters, so the page's current zones go there first.
    SaveNumberZones(*db, window_.Zones());
    RangesFromHistory result;
    // A false return means LongStep already reported the failure; nothing is shown and the signal
    // is not emitted.
    if (!step.Attempt([&] {
            result = SetRangesFromHistory(*db, conditions, drawCount_->value(), percent_->value(),
                                          window_.EventLoopYield());
        }))
        return;
    // Zero draws means nothing was measured, so no table rows are written.
    if (result.draws == 0) {
        window_.DialogBoxes().ShowMessage(kNoDrawsMessage, MessageIcon::Information);
        return;
    }
    Show(result);
    // The signal goes out whenever any range came back, even when the write-in-progress message
    // follows.
    if (!result.ranges.empty()) emit ConditionsChanged();
    // Here the write-in-progress message replaces the completion message.
    if (result.writeInProgress) {
        window_.DialogBoxes().ShowMessage(kWriteInProgressMessage, MessageIcon::Information);
        return;
    }

    std::string unchanged;
    // Names of the ranges that were not applied, joined with 、, e.g. "A、B".
    for (const HistoryRange& range : result.ranges)
        if (!range.applied)
            unchanged += (unchanged.empty() ? "" : "、") +
                         std::string(ConditionCatalogue::Name(range.condition));
    window_.DialogBoxes().ShowMessage(std::string(kApplyCaption) + "完成！" +
                                          (unchanged.empty() ? ""
                                                             : "以下条件的范围内没有可设置的值,"
                                                               "未修改：" +
                                                                   unchanged),
                                      MessageIcon::Information);
}

void HistoryRangeSection::Show(const RangesFromHistory& result) {
    // Apply returned earlier if this connection was null.
    SQLite::Database& db = *window_.Connections().main;
    results_->setRowCount(static_cast<int>(result.ranges.size()));
    int row = 0;
    for (const HistoryRange& range : result.ranges) {
        QString setting;
        // A failed description leaves the cell blank instead of stopping the table.
        try {
            setting = QString::fromStdString(DescribeCondition(db, range.condition));
        } catch (const std::exception&) {
            // The setting is stored; the condition page shows it at its next description.
        }
        // An unapplied range shows its bounds instead, e.g. lower 3 and upper 5 give "未修改(3～5
        // 内没有可设置的值)".
        if (!range.applied)
            setting = QStringLiteral("未修改(%1～%2 内没有可设置的值)")
                          .arg(range.run.lower)
                          .arg(range.run.upper);
        results_->setItem(
            row, 0,
            new QTableWidgetItem(QString::fromUtf8(ConditionCatalogue::Name(range.condition))));
        results_->setItem(row, 1, new QTableWidgetItem(setting));
        // e.g. 90 draws covered out of 100 give "90/100 期" followed by ShareText(0.9);
        // result.draws is non-zero because Apply returns on zero.
        results_->setItem(
            row, 2,
            new QTableWidgetItem(
                QStringLiteral("%1/%2 期(%3)")
                    .arg(range.run.covered)
                    .arg(result.draws)
                    .arg(ShareText(static_cast<double>(range.run.covered) / result.draws))));
        ++row;
    }
}

}  // namespace quorvex
