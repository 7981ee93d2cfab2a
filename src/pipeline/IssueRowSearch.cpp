#include "pipeline/IssueRowSearch.h"

#include <algorithm>
#include <limits>
#include <string>

namespace quorvex {
namespace {

constexpr const char* kColumns =
    "SELECT ID,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,序号,过滤标记,缩水标记,精选标记 "
    "FROM 日志表 ";
// Tens of look-ups find a block; a table of more blocks than this is not in generation order
// and is read instead.
constexpr int kProbeBudget = 20'000;
// A stretch of IDs this short is read whole to tell whether it is one block.
constexpr std::int64_t kReadWholeSpan = 256;
constexpr int kEvenSteps = 32;

std::optional<std::int32_t> OptionalInt(const SQLite::Column& column) {
    if (column.isNull()) return std::nullopt;
    return column.getInt();
}

LogTableRow RowAt(SQLite::Statement& query) {
    LogTableRow row;
    row.id = query.getColumn(0).getInt64();
    if (!query.getColumn(1).isNull()) row.issue = query.getColumn(1).getInt64();
    for (int i = 0; i < kTicketSize; ++i)
        row.numbers[i] = CompactNumber(query.getColumn(2 + i).getInt());
    row.serial = OptionalInt(query.getColumn(9));
    row.filterMark = OptionalInt(query.getColumn(10));
    row.wheelMark = OptionalInt(query.getColumn(11));
    row.pickMark = OptionalInt(query.getColumn(12));
    return row;
}

}  // namespace

IssueRowSearch::IssueRowSearch(SQLite::Database& db, IssueNo issue)
    : db_(db),
      issue_(issue),
      up_(db, std::string(kColumns) + "WHERE ID>=? ORDER BY ID LIMIT 1"),
      down_(db, std::string(kColumns) + "WHERE ID<=? ORDER BY ID DESC LIMIT 1") {
    const std::optional<LogTableRow> first = Probe(std::numeric_limits<std::int64_t>::min(), true);
    const std::optional<LogTableRow> last = Probe(std::numeric_limits<std::int64_t>::max(), false);
    // A block may be found in pieces; each is searched on its own.
    if (first && last) FindBlocks(first->id, last->id);
}

std::optional<LogTableRow> IssueRowSearch::Probe(std::int64_t id, bool upwards) {
    ++probes_;
    SQLite::Statement& query = upwards ? up_ : down_;
    query.reset();
    query.bind(1, id);
    if (!query.executeStep()) return std::nullopt;
    return RowAt(query);
}

// A stretch is taken for one block when its rows hold the same issue with the tickets
// ascending: a short stretch is read whole; in a long one the rows at 32 even steps and at
// 1, 2, 4, ... rows from either end are looked at, which catches a second run of "初始化..."
// for the issue that starts again from low tickets, however short either run is. Any other
// stretch is halved until it is one.
void IssueRowSearch::FindBlocks(std::int64_t low, std::int64_t high) {
    if (!ordered_) return;
    if (probes_ > kProbeBudget) {
        ordered_ = false;
        return;
    }
    const std::optional<LogTableRow> first = Probe(low, true);
    const std::optional<LogTableRow> last = Probe(high, false);
    if (!first || !last || first->id > last->id) return;
    if (OneBlock(*first, *last)) {
        if (first->issue == issue_) blocks_.push_back({first->id, last->id});
        return;
    }
    const std::int64_t middle = first->id + (last->id - first->id) / 2;
    FindBlocks(first->id, middle);
    FindBlocks(middle + 1, last->id);
}

bool IssueRowSearch::OneBlock(const LogTableRow& first, const LogTableRow& last) {
    if (first.issue != last.issue || last.numbers < first.numbers) return false;
    const std::int64_t span = last.id - first.id;
    std::vector<LogTableRow> rows;
    if (span <= kReadWholeSpan) {
        SQLite::Statement query(db_, std::string(kColumns) + "WHERE ID>=? AND ID<=? ORDER BY ID");
        query.bind(1, first.id);
        query.bind(2, last.id);
        rows = ReadRows(query);
    } else {
        std::vector<std::int64_t> ids;
        for (int step = 1; step < kEvenSteps; ++step)
            ids.push_back(first.id + span * step / kEvenSteps);
        for (std::int64_t offset = 1; offset < span; offset *= 2) {
            ids.push_back(first.id + offset);
            ids.push_back(last.id - offset);
        }
        std::sort(ids.begin(), ids.end());
        rows.push_back(first);
        for (std::int64_t id : ids)
            if (std::optional<LogTableRow> row = Probe(id, true)) rows.push_back(std::move(*row));
        rows.push_back(last);
    }
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].issue != first.issue || rows[i].numbers < rows[i - 1].numbers) return false;
    return true;
}

std::vector<LogTableRow> IssueRowSearch::ReadRows(SQLite::Statement& query) {
    std::vector<LogTableRow> rows;
    while (query.executeStep()) rows.push_back(RowAt(query));
    return rows;
}

std::vector<LogTableRow> IssueRowSearch::Find(const CompactTicket& ticket) {
    std::vector<LogTableRow> found;
    for (const Block& block : blocks_)
        if (ordered_ && !FindIn(block, ticket, found)) ordered_ = false;
    if (ordered_) return found;

    std::string where = "WHERE 总期数=" + std::to_string(issue_);
    for (int i = 0; i < kTicketSize; ++i)
        where += " AND 号码" + std::to_string(i + 1) + "=" + std::to_string(ticket[i]);
    SQLite::Statement query(db_, kColumns + where + " ORDER BY ID");
    return ReadRows(query);
}

// The first row not below the ticket, by halving the block's IDs; every row looked at must
// lie between the rows looked at before it.
bool IssueRowSearch::FindIn(const Block& block, const CompactTicket& ticket,
                            std::vector<LogTableRow>& found) {
    std::int64_t low = block.first;      // every row before it is below the ticket
    std::int64_t high = block.last + 1;  // no row from it on is
    CompactTicket below{};               // every row before low is at most this
    CompactTicket above{255, 255, 255, 255, 255, 255, 255};  // every row from high on at least
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        const std::optional<LogTableRow> row = Probe(middle, true);
        if (!row || row->id > block.last || row->issue != issue_ || row->numbers < below ||
            above < row->numbers)
            return false;
        if (row->numbers < ticket) {
            below = row->numbers;
            low = row->id + 1;
        } else {
            above = row->numbers;
            high = middle;
        }
    }
    SQLite::Statement rows(db_, std::string(kColumns) + "WHERE ID>=? AND ID<=? ORDER BY ID");
    rows.bind(1, low);
    rows.bind(2, block.last);
    while (rows.executeStep()) {
        LogTableRow row = RowAt(rows);
        if (row.issue != issue_ || row.numbers < ticket) return false;
        if (row.numbers != ticket) break;
        found.push_back(std::move(row));
    }
    return true;
}

std::optional<LogTableRow> IssueRowSearch::First() {
    if (!ordered_) {
        SQLite::Statement query(
            db_, kColumns + ("WHERE 总期数=" + std::to_string(issue_)) + " ORDER BY ID LIMIT 1");
        std::vector<LogTableRow> rows = ReadRows(query);
        if (rows.empty()) return std::nullopt;
        return rows.front();
    }
    if (blocks_.empty()) return std::nullopt;
    return Probe(blocks_.front().first, true);
}

std::vector<LogTableRow> IssueRowSearch::All() {
    if (!ordered_) {
        SQLite::Statement query(
            db_, kColumns + ("WHERE 总期数=" + std::to_string(issue_)) + " ORDER BY ID");
        return ReadRows(query);
    }
    std::vector<LogTableRow> rows;
    SQLite::Statement query(db_, std::string(kColumns) + "WHERE ID>=? AND ID<=? ORDER BY ID");
    for (const Block& block : blocks_) {
        query.reset();
        query.bind(1, block.first);
        query.bind(2, block.last);
        while (query.executeStep()) {
            LogTableRow row = RowAt(query);
            if (row.issue == issue_) rows.push_back(std::move(row));
        }
    }
    return rows;
}

}  // namespace quorvex
