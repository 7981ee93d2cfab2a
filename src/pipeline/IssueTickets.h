#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "model/Numbers.h"

namespace quorvex {

// A ticket row of 日志表 as the in-memory steps hold it.
struct IssueTicket {
    std::int32_t id = 0;
    CompactTicket numbers{};             // 号码1..号码7; an empty or impossible cell reads 0
    std::optional<std::int32_t> serial;  // 序号 as stored
};

// The issue's rows in stored order (ascending ID).
std::vector<IssueTicket> LoadIssueTickets(SQLite::Database& db, IssueNo issue);

}  // namespace quorvex
