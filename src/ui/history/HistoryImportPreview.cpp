/*
 * Shows the outcome of a planned history import so the player can confirm it before anything is
 * stored. SummaryText builds the message from the plan's counts, adds the remeasure and
 * missing-issue notes only when they apply, and ends with at most one closing remark. The
 * constructor lists each skipped line, wires Import and Cancel to accept and reject, and hides the
 * skipped-line list when it is empty.
 */
#include "ui/history/HistoryImportPreview.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvex {

namespace {

QString SummaryText(const HistoryImportPlan& plan, const QString& fileName) {
    QString text = QStringLiteral(
                       "文件：%1\n\n新增 %2 期\n修改 %3 期(号码与已保存的不同)\n"
                       "相同 %4 期(不再保存)\n跳过 %5 行")
                       .arg(fileName)
                       .arg(plan.newDraws)
                       .arg(plan.changedDraws)
                       .arg(plan.unchangedDraws)
                       .arg(plan.skipped.size());
    if (plan.remeasuredDraws > 0)
        text += QStringLiteral("\n其后已保存的 %1 期将重新计算统计").arg(plan.remeasuredDraws);
    if (!plan.missing.empty())
        text += QStringLiteral("\n\n导入后缺少%1的开奖数据。")
                    .arg(QString::fromStdString(MissingIssuesText(plan.missing)));
    // The checks run in this order, so a file with no readable draws gets only that remark, never
    // the refused-lines warning.
    if (plan.DrawsRead() == 0)
        text += QStringLiteral("\n\n文件中没有一行能读出开奖数据。");
    else if (!plan.ChangesHistory())
        text += QStringLiteral("\n\n文件中没有新的或改动的开奖数据。");
    else if (plan.MostLinesRefused())
        text += QStringLiteral("\n\n%1,请核对下列有误的行。")
                    .arg(QString::fromStdString(MostLinesRefusedStatement(plan)));
    return text;
}

}  // namespace

HistoryImportPreview::HistoryImportPreview(const HistoryImportPlan& plan, const QString& fileName,
                                           QWidget* parent)
    : QDialog(parent),
      summary_(new QLabel(SummaryText(plan, fileName), this)),
      skipped_(new QListWidget(this)),
      import_(new QPushButton(QStringLiteral("导入"), this)),
      cancel_(new QPushButton(QStringLiteral("取消"), this)) {
    setWindowTitle(QStringLiteral("导入历史数据"));
    setObjectName(QStringLiteral("HistoryImportPreview"));
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Each skipped line is listed as its line number followed by its reason.
    for (const SkippedLine& line : plan.skipped)
        skipped_->addItem(
            QStringLiteral("第%1行：%2").arg(line.line).arg(QString::fromStdString(line.reason)));
    // When the plan changes nothing, Import is neither enabled nor the default, so Enter cannot
    // select it.
    import_->setEnabled(plan.ChangesHistory());
    import_->setDefault(plan.ChangesHistory());
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(import_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
    // The accepted signal leads to accept, which makes exec return QDialog::Accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(new QLabel(QStringLiteral("跳过的行："), this));
    layout->addWidget(skipped_, 1);
    layout->addWidget(buttons);
    skipped_->setVisible(!plan.skipped.empty());
    // Index 1 is the "跳过的行" caption because the summary is added first; reordering the widgets
    // above breaks this.
    layout->itemAt(1)->widget()->setVisible(!plan.skipped.empty());
    // The dialog is made shorter when the skipped-line list is hidden.
    resize(480, plan.skipped.empty() ? 220 : 420);
}

}  // namespace quorvex
