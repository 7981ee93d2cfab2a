/*
 * Builds the single-ticket explanation tab: seven number boxes, an issue box, a verdict label, a
 * fixed-height condition table, a details label and a hidden table of nearest kept tickets, all
 * inside a scrolling area. An edit in a box goes to Spread, which can spread a pasted ticket over
 * the boxes. Enter in any box, Enter in the issue box or the button calls Run. Run parses the
 * boxes and the issue, calls ExplainTicket with the filters, zones, pick masks and prize table,
 * and Show writes the Explanation into every widget. ExplainOn fills the boxes and runs in one
 * call, and showEvent fills an empty issue box from the ticket page.
 */
#include "ui/tools/ExplainSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>

#include "model/TicketEntry.h"
#include "pipeline/ExplainTicket.h"
#include "pipeline/PickMasks.h"
#include "ui/frmMain.h"
#include "ui/tickets/TicketGrid.h"
#include "ui/tickets/TicketPage.h"
#include "ui/tools/IssueBox.h"
#include "ui/tools/ScrollingSection.h"
#include "ui/tools/ToolTables.h"

namespace quorvex {
namespace {

// The range in the text matches the issue box's ten-character limit set in the constructor.
constexpr const char* kNoIssueMessage = "请输入要解释的期号(1到2147483646之间的整数)！";
constexpr const char* kBusyMessage = "号码运算正在进行中,请等它完成或停止后再解释号码！";
constexpr const char* kReadFailedMessage = "读取数据时数据库出错,无法解释这注号码！";
constexpr const char* kIntroText =
    "输入一注号码(可以把“01 05 09 12 20 28 33”整个粘贴到任一格中)和期号,看看过滤缩水为什么保留"
    "或删除它。";
// Foreground of every cell in the row of a ticked condition that the ticket fails.
const QColor kFailColour(192, 0, 0);

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

ExplainSection::ExplainSection(frmMain& window, QWidget* parent)
    : QWidget(parent),
      window_(window),
      issue_(new QLineEdit(this)),
      run_(new QPushButton(QStringLiteral("解释"), this)),
      verdict_(new QLabel(QString::fromUtf8(kIntroText), this)),
      conditions_(
          NewToolTable({QStringLiteral("条件"), QStringLiteral("本注的值"),
                        QStringLiteral("允许的值"), QStringLiteral("勾选"), QStringLiteral("结果")},
                       this)),
      details_(new QLabel(this)),
      nearestLine_(new QLabel(this)),
      nearest_(NewToolTable({QStringLiteral("最近的保留号码"), QStringLiteral("改动")}, this)) {
    auto* inputs = new QHBoxLayout;
    inputs->addWidget(new QLabel(QStringLiteral("号码："), this));
    // Wide enough for three digits plus 12 pixels of margin, since a box normally holds one
    // two-digit number.
    const int boxWidth = fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12;
    for (int i = 0; i < kTicketSize; ++i) {
        QLineEdit* box = numbers_[i] = new QLineEdit(this);
        box->setObjectName(QStringLiteral("ExplainNumber%1").arg(i + 1));
        box->setFixedWidth(boxWidth);
        box->setAlignment(Qt::AlignCenter);
        // textEdited fires only for the player's own edits and not for setText, so the setText
        // calls inside Spread do not re-enter it.
        connect(box, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { Spread(i, text); });
        connect(box, &QLineEdit::returnPressed, this, &ExplainSection::Run);
        inputs->addWidget(box);
    }
    issue_->setObjectName(QStringLiteral("ExplainIssue"));
    // Ten characters fit the largest issue the message allows, 2147483646.
    issue_->setMaxLength(10);
    issue_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    run_->setObjectName(QStringLiteral("RunExplain"));
    inputs->addSpacing(12);
    inputs->addWidget(new QLabel(QStringLiteral("期号："), this));
    inputs->addWidget(issue_);
    inputs->addWidget(run_);
    inputs->addStretch();

    verdict_->setObjectName(QStringLiteral("ExplainVerdict"));
    verdict_->setWordWrap(true);
    conditions_->setObjectName(QStringLiteral("ExplainConditions"));
    conditions_->setRowCount(kConditionCount);
    // Header plus one row for each condition plus the frame, so every condition shows without
    // scrolling inside the table; the outer scroll area does the scrolling instead.
    conditions_->setFixedHeight(conditions_->horizontalHeader()->sizeHint().height() +
                                kConditionCount *
                                    conditions_->verticalHeader()->defaultSectionSize() +
                                2 * conditions_->frameWidth());
    StretchLastColumn(conditions_);
    details_->setObjectName(QStringLiteral("ExplainDetails"));
    details_->setWordWrap(true);
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    nearestLine_->setObjectName(QStringLiteral("ExplainNearestLine"));
    nearestLine_->setWordWrap(true);
    nearest_->setObjectName(QStringLiteral("ExplainNearest"));
    // Leaves room for the header and at least four nearest tickets.
    nearest_->setMinimumHeight(nearest_->horizontalHeader()->sizeHint().height() +
                               4 * nearest_->verticalHeader()->defaultSectionSize() +
                               2 * nearest_->frameWidth());
    StretchLastColumn(nearest_);
    // Both stay hidden until an explanation with nearest tickets arrives in Show.
    nearestLine_->hide();
    nearest_->hide();

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addLayout(inputs);
    column->addWidget(verdict_);
    column->addWidget(conditions_);
    column->addWidget(details_);
    column->addWidget(nearestLine_);
    column->addWidget(nearest_, 1);

    FillWithScrolling(this, content, QStringLiteral("ExplainScroll"));

    connect(run_, &QPushButton::clicked, this, &ExplainSection::Run);
    connect(issue_, &QLineEdit::returnPressed, this, &ExplainSection::Run);
}

void ExplainSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The issue the ticket page shows, until the player types another.
    if (issue_->text().isEmpty())
        if (const IssueNo shown = window_.TicketTab()->Grid()->ShownIssue(); shown > 0)
            issue_->setText(QString::number(shown));
}

void ExplainSection::Spread(int from, const QString& text) {
    // The separators ReadTicketEntry takes: a word with anything else in it stays whole, so
    // the explanation names it instead of reading its digits.
    static const QRegularExpression separators(QStringLiteral("[\\s,;，、；\\x{3000}]+"));
    // One part or none is ordinary typing in a single box and is left as typed.
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    if (parts.size() < 2) return;
    // A whole ticket fills the boxes from the first; what does not fit stays in the last box,
    // so too many numbers are named rather than dropped.
    const int first = parts.size() >= kTicketSize ? 0 : from;
    for (int i = first, part = 0; i < kTicketSize; ++i) {
        if (part >= parts.size()) break;
        const bool last = i == kTicketSize - 1;
        // The last box takes every part that is left; e.g. nine parts from box 0 put one part in
        // each of boxes 0 to 5 and parts 6 to 8, joined by spaces, in box 6.
        numbers_[i]->setText(last ? parts.mid(part).join(QLatin1Char(' ')) : parts[part]);
        ++part;
    }
    // Focus goes to the last box filled: "12 20" in box 3 gives min(5, 7) - 1 = 4, and nine parts
    // from box 0 give min(9, 7) - 1 = 6.
    numbers_[std::min<int>(first + static_cast<int>(parts.size()), kTicketSize) - 1]->setFocus();
}

void ExplainSection::ExplainOn(IssueNo issue, const CompactTicket& ticket) {
    for (int i = 0; i < kTicketSize; ++i)
        numbers_[i]->setText(QString::fromStdString(TwoDigits(ticket[i])));
    issue_->setText(QString::number(issue));
    // Run parses the boxes again, so this goes through the same checks as a typed ticket.
    Run();
}

void ExplainSection::Run() {
    SQLite::Database* db = window_.Connections().main.get();
    if (!db) return;
    if (window_.PipelineBusy()) {
        window_.DialogBoxes().ShowMessage(kBusyMessage, MessageIcon::Information);
        return;
    }
    QStringList typed;
    for (const QLineEdit* box : numbers_) typed << box->text();
    // The boxes are joined with spaces so one parser reads them, whether each holds a number or
    // one holds several; a failed parse shows entry.fault and sends focus back to the first box.
    const TicketEntry entry = ReadTicketEntry(typed.join(QLatin1Char(' ')).toStdString());
    if (!entry.ticket) {
        window_.DialogBoxes().ShowMessage(entry.fault, MessageIcon::Information);
        numbers_[0]->setFocus();
        return;
    }
    const std::optional<IssueNo> issue =
        ReadIssueBox(*issue_, window_.DialogBoxes(), kNoIssueMessage);
    if (!issue) return;
    try {
        // An exception from reading the prize table or from ExplainTicket is reported as a read
        // failure, and the widgets keep the previous explanation.
        const PrizeTable prizes = ReadPrizeTable(window_.AppSettings().prizeTable).table;
        Show(ExplainTicket(*db, {*issue, *entry.ticket, window_.Filters(), window_.Zones(),
                                 MasksOf(window_.Pick()), prizes}));
    } catch (const std::exception&) {
        window_.DialogBoxes().ShowMessage(kReadFailedMessage, MessageIcon::Error);
    }
}

void ExplainSection::Show(const Explanation& e) {
    for (int i = 0; i < kTicketSize; ++i)
        numbers_[i]->setText(QString::fromStdString(TwoDigits(e.ticket[i])));
    verdict_->setText(Text(VerdictText(e)));
    for (int row = 0; row < kConditionCount; ++row) {
        const ConditionAnswer& a = e.conditions[row];
        const bool fails = a.passes == false;
        const QStringList cells{
            QString::number(a.n) + QLatin1Char(' ') + Text(a.name), Text(ValueText(a)),
            a.allowed.empty() ? QStringLiteral("(无)") : Text(a.allowed),
            a.ticked ? QStringLiteral("是") : QStringLiteral("否"), Text(ResultText(a))};
        for (int column = 0; column < cells.size(); ++column) {
            QTableWidgetItem* item = ToolCell(cells[column], !a.ticked);
            // Only a ticked condition that fails is red; the condition equal to droppedBy is bold
            // in every column.
            if (fails && a.ticked) item->setForeground(kFailColour);
            if (a.n == e.droppedBy) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            conditions_->setItem(row, column, item);
        }
    }
    QStringList lines;
    // Lines that come back empty are left out, so the label holds only the parts that apply.
    for (const std::string& line : {PickText(e), LogText(e), WheelText(e), DrawText(e)})
        if (!line.empty()) lines << Text(line);
    details_->setText(lines.join(QLatin1Char('\n')));
    nearestLine_->setText(Text(NearestText(e)));
    // Rows are cleared first so the previous ticket's nearest tickets never linger.
    nearest_->setRowCount(0);
    // Only a dropped ticket asks what a change would take.
    nearestLine_->setVisible(e.nearest.has_value());
    nearest_->setVisible(e.nearest.has_value());
    if (!e.nearest) return;
    // One row per ticket in nearest->first, each shown with the change from the explained ticket.
    nearest_->setRowCount(static_cast<int>(e.nearest->first.size()));
    for (int row = 0; row < nearest_->rowCount(); ++row) {
        const CompactTicket& t = e.nearest->first[row];
        nearest_->setItem(row, 0, ToolCell(NumbersText(t)));
        nearest_->setItem(row, 1, ToolCell(Text(ChangeText(e.ticket, t))));
    }
}

}  // namespace quorvex
