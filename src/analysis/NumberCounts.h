#pragma once

#include <SQLiteCpp/Database.h>

#include <array>
#include <cstdint>
#include <string>

#include "model/Numbers.h"

namespace quorvex {

// One row per number: the label the charts show ("01->" .. "35->") and a figure.
struct PerNumberRow {
    std::string label;
    std::int32_t value = 0;
};

// Row n - 1 belongs to number n.
using PerNumberTable = std::array<PerNumberRow, kHighestNumber>;

// Gives every row its label "01->" .. "35->".
void WriteNumberLabels(PerNumberTable& table);

// Appearances of every number among the basic numbers of the draws with
// low <= 总期数 < target. The windows are issue ranges, not row counts.
void CountRecentAppearances(SQLite::Database& db, IssueNo target, IssueNo low,
                            PerNumberTable& recent);

// Stored draws since each number last came before target: 0 for the latest draw,
// -1 for a number that never came.
void ComputeOmission(SQLite::Database& db, IssueNo target, PerNumberTable& omission);

}  // namespace quorvex
