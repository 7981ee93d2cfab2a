/*
 * Recount supersedes any earlier count. It flags the old cancel flag, takes a fresh flag and
 * generation, and shows the closed-form cost and return at once. For issues of at most a million
 * rows whose tickets are all proper, it reads them and runs the exact count on a one-thread pool.
 * The result is posted back to this object's thread and shown only if no later Recount has
 * started. The destructor cancels and waits for the pool.
 */
#include "ui/tickets/TicketOddsLine.h"

#include <QMetaObject>

#include <SQLiteCpp/Statement.h>

#include <utility>
#include <vector>

#include "pipeline/OddsText.h"
#include "pipeline/TicketOdds.h"
#include "pipeline/wheel/SubsetRanks.h"
#include "seams/Yield.h"

namespace quorvex {
namespace {

// Reading more rows than this would hold the window up noticeably after the step; such an
// issue's line gives the cost and return only, and the tools page the whole count.
constexpr std::int64_t kMostRowsRead = 1'000'000;

class CancelYield final : public Yield {
  public:
    explicit CancelYield(const std::atomic<bool>& cancel) : cancel_(cancel) {}
    // Reports the cancel flag of the Recount this count belongs to.
    bool Pump() override { return cancel_.load(); }

  private:
    const std::atomic<bool>& cancel_;
};

// The issue's tickets; nullopt when a row is not seven ascending numbers 1..35.
std::optional<std::vector<CompactTicket>> ReadTickets(SQLite::Database& db, IssueNo issue) {
    SQLite::Statement rows(db,
                           "SELECT 号码1,号码2,号码3,号码4,号码5,号码6,号码7 FROM 日志表 WHERE "
                           "总期数=" +
                               std::to_string(issue));
    std::vector<CompactTicket> tickets;
    while (rows.executeStep()) {
        CompactTicket ticket{};
        for (int i = 0; i < kTicketSize; ++i) {
            const int number = rows.getColumn(i).getInt();
            // Range checked before narrowing to a byte.
            if (number < kLowestNumber || number > kHighestNumber) return std::nullopt;
            ticket[i] = static_cast<std::uint8_t>(number);
        }
        if (!IsProperTicket(ticket)) return std::nullopt;
        tickets.push_back(ticket);
    }
    return tickets;
}

}  // namespace

TicketOddsLine::TicketOddsLine(PrizeTable table, PrizeMoney money, QObject* parent)
    : QObject(parent),
      table_(std::move(table)),
      money_(std::move(money)),
      cancel_(std::make_shared<std::atomic<bool>>(false)) {
    // One thread: counts run one after another, so a cancelled count finishes before the next
    // starts.
    pool_.setMaxThreadCount(1);
}

TicketOddsLine::~TicketOddsLine() {
    // The task captures this; waiting keeps it from outliving the object.
    cancel_->store(true);
    pool_.waitForDone();
}

void TicketOddsLine::Recount(SQLite::Database& db, IssueNo issue, std::int64_t count) {
    // The old task holds its own copy of the old flag; only that flag is set, and the new count
    // gets a fresh one.
    cancel_->store(true);
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    const unsigned generation = ++generation_;
    issue_ = issue;
    std::optional<std::vector<CompactTicket>> tickets;
    if (issue < 1) count = 0;
    try {
        // Tickets stay nullopt above kMostRowsRead or on any improper row, which leaves cost and
        // return only.
        if (count > 0 && count <= kMostRowsRead) tickets = ReadTickets(db, issue);
    } catch (const std::exception&) {
        // A read failure leaves the line empty.
        count = 0;
    }
    if (count == 0) {
        Show({});
        return;
    }
    const TicketOdds closed = ClosedFormOdds(count, table_, money_);
    if (!tickets) {
        Show(QString::fromStdString(CostAndReturnSummary(closed)));
        return;
    }
    Show(QString::fromStdString(CostAndReturnSummary(closed) + ",正在计算中奖机会……"));
    pool_.start([this, generation, cancel = cancel_, tickets = std::move(*tickets)] {
        CancelYield yield(*cancel);
        const std::optional<TicketOdds> odds = ComputeTicketOdds(tickets, table_, money_, yield);
        // No result leaves the line as it stands.
        if (!odds) return;
        // Queued, so Show and Changed run on this object's thread, not the pool's.
        QMetaObject::invokeMethod(
            this,
            [this, generation, line = OddsSummary(*odds)] {
                // A result from an older Recount is dropped.
                if (generation == generation_) Show(QString::fromStdString(line));
            },
            Qt::QueuedConnection);
    });
}

void TicketOddsLine::Show(const QString& text) {
    text_ = text;
    emit Changed();
}

}  // namespace quorvex
