#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Numbers.h"
#include "pipeline/DamagedTickets.h"
#include "pipeline/IssueRange.h"
#include "pipeline/PipelineContext.h"

namespace quorvex {

// A ticket row of 日志表 as the in-memory steps hold it.
// The members are laid out without padding between them (20 bytes): a full pick holds 6.7
// million of them.
struct IssueTicket {
    std::int32_t id = 0;
    CompactTicket numbers{};  // 号码1..号码7; an empty or impossible cell reads 0
    // Seven ascending whole numbers 1..35 and a 过滤标记: no damaged row (CountDamagedTickets).
    bool proper = true;
    std::optional<std::int32_t> serial;  // 序号 as stored
};

// The issue's rows in stored order (ascending ID), read as a phase of its own: the window
// is served between rows and the bar follows the rows read. An empty caption keeps the
// status line as the step set it. Inside a StopCutsStatements scope a stop abandons the read.
std::vector<IssueTicket> LoadIssueTickets(PipelineContext& context, IssueNo issue,
                                          const std::string& caption = {});

// The damaged rows among the loaded ones: a step that reads every row anyway need not count
// them with a scan of its own.
std::int64_t DamagedAmong(const std::vector<IssueTicket>& tickets);

// Asks what becomes of the damaged rows among tickets, when there are any and a question is
// given. nullopt: the player refused the step. Otherwise the IDs of the rows the step is to
// delete with its own writes, taken out of tickets (none when they stay as they stand).
std::optional<std::vector<std::int32_t>> SettleDamaged(std::vector<IssueTicket>& tickets,
                                                       const DamagedRowsQuestion& question);

// Whether the issue has a ticket; the first row found answers, where a count would scan on.
bool IssueHasTickets(SQLite::Database& db, IssueNo issue);
// The issue's tickets, counted with a scan.
std::int32_t CountIssueTickets(SQLite::Database& db, IssueNo issue);

// The issue's tickets a wheel dropped (缩水标记<0), deleted by ranges of IDs with the window
// served between them.
void DeleteWheeledOut(SQLite::Database& db, Yield& yield, IssueNo issue);
// The issue's tickets a pick left out (精选标记<0), deleted likewise.
void DeleteUnpicked(SQLite::Database& db, Yield& yield, IssueNo issue);

// The range of the latest stored draws (of 历史记录), at most count of them; nullopt without
// a stored draw.
std::optional<IssueRange> LatestDraws(SQLite::Database& db, int count);

}  // namespace quorvex
