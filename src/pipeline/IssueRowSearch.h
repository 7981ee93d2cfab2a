#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "model/Numbers.h"

namespace quorvex {

// A row of 日志表 with the marks the steps leave on it.
struct LogTableRow {
    std::int64_t id = 0;
    std::optional<std::int64_t> issue;       // 总期数
    CompactTicket numbers{};                 // an empty or impossible cell reads 0
    std::optional<std::int32_t> serial;      // 序号
    std::optional<std::int32_t> filterMark;  // 过滤标记
    std::optional<std::int32_t> wheelMark;   // 缩水标记
    std::optional<std::int32_t> pickMark;    // 精选标记
};

// The rows of one issue in 日志表, found without reading the issue: nothing indexes 总期数 or
// the numbers (an index would slow the bulk insert of a full pick), but the table keeps its
// rows in the order generation wrote them, each run of "初始化..." one block of IDs with its
// tickets ascending, and the later steps only delete rows or change their marks. So some
// look-ups by ID find where each block begins and ends, and a binary search inside a block
// finds a ticket. Where the rows turn out not to be in that order (another program wrote
// them), the search reads the table instead. The look-ups sample a long block; a second run
// for the issue hidden wholly between two of them would go unseen.
class IssueRowSearch {
  public:
    // Database errors are thrown.
    IssueRowSearch(SQLite::Database& db, IssueNo issue);

    // The issue's rows holding the ticket, by ID (two runs of "初始化..." kept side by side
    // may each hold it).
    std::vector<LogTableRow> Find(const CompactTicket& ticket);
    // The issue's first row by ID; nullopt when it has none.
    std::optional<LogTableRow> First();
    // Every row of the issue, by ID.
    std::vector<LogTableRow> All();

  private:
    struct Block {
        std::int64_t first = 0;  // IDs of its first and last row
        std::int64_t last = 0;
    };

    std::optional<LogTableRow> Probe(std::int64_t id, bool upwards);
    void FindBlocks(std::int64_t low, std::int64_t high);
    bool OneBlock(const LogTableRow& first, const LogTableRow& last);
    // The rows of a block holding the ticket; false when the block is not in order after all.
    bool FindIn(const Block& block, const CompactTicket& ticket, std::vector<LogTableRow>& found);
    std::vector<LogTableRow> ReadRows(SQLite::Statement& query);

    SQLite::Database& db_;
    IssueNo issue_;
    SQLite::Statement up_;
    SQLite::Statement down_;
    int probes_ = 0;
    bool ordered_ = true;        // the blocks can be trusted
    std::vector<Block> blocks_;  // of this issue, by ID
};

}  // namespace quorvex
