#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <SQLiteCpp/Database.h>

#include <atomic>
#include <memory>

#include "model/Numbers.h"
#include "pipeline/PrizeAmounts.h"
#include "pipeline/PrizeTable.h"

namespace quorvex {

// The odds of an issue's tickets in one line for the ticket page's status line, counted after
// each step: the cost and the average return at once, the chance of any prize once the exact
// count is in. The count runs off the window's thread; a newer step drops an older count.
class TicketOddsLine final : public QObject {
    Q_OBJECT
  public:
    TicketOddsLine(PrizeTable table, PrizeMoney money, QObject* parent);
    ~TicketOddsLine() override;

    // Counts the odds of the issue's count tickets (as the grid's order read found them;
    // reading a small issue's tickets); issue 0 or no ticket leaves the line empty.
    void Recount(SQLite::Database& db, IssueNo issue, std::int64_t count);
    // The line for the issue shown; empty for another issue.
    QString Text(IssueNo shown) const { return shown == issue_ ? text_ : QString(); }

  signals:
    void Changed();

  private:
    void Show(const QString& text);

    PrizeTable table_;
    PrizeMoney money_;
    QThreadPool pool_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    unsigned generation_ = 0;
    IssueNo issue_ = 0;
    QString text_;
};

}  // namespace quorvex
