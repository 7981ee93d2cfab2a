/*
 * Fills the per-number tables that the charts and the analysis share, reading the seven basic
 * numbers of stored draws from 历史记录 with filters on 总期数. WriteNumberLabels sets only the labels,
 * so it can run once while the two counters rewrite only the values on each call.
 * CountRecentAppearances zeroes the table and then tallies an issue window. ComputeOmission resets
 * every value to -1 and walks the draws newest first, recording the age at which each number first
 * appears. Both skip stored values outside the number range.
 */
#include "analysis/NumberCounts.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>

namespace quorvex {
namespace {

// The text ends on the comparison, so each caller appends the target issue and any further
// clauses; the issues are written into the SQL text and are not bound.
constexpr const char* kSevenNumbers =
    "select 号码1,号码2,号码3,号码4,号码5,号码6,号码7 from 历史记录 where 总期数<";

bool IsNumber(int value) { return value >= kLowestNumber && value <= kHighestNumber; }

}  // namespace

void WriteNumberLabels(PerNumberTable& table) {
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) table[n - 1].label = TwoDigits(n) + "->";
}

void CountRecentAppearances(SQLite::Database& db, IssueNo target, IssueNo low,
                            PerNumberTable& recent) {
    // Zeroed first, so the counts cover only this window and nothing left from an earlier call.
    for (PerNumberRow& row : recent) row.value = 0;
    SQLite::Statement query(db, std::string(kSevenNumbers) + std::to_string(target) +
                                    " and 总期数>=" + std::to_string(low));
    while (query.executeStep()) {
        for (int column = 0; column < kTicketSize; ++column) {
            const int v = query.getColumn(column).getInt();
            if (IsNumber(v)) ++recent[v - 1].value;
        }
    }
}

void ComputeOmission(SQLite::Database& db, IssueNo target, PerNumberTable& omission) {
    // -1 marks a number not yet met; the check below relies on it to keep only the newest
    // appearance.
    for (PerNumberRow& row : omission) row.value = -1;
    SQLite::Statement query(
        db, std::string(kSevenNumbers) + std::to_string(target) + " order by 总期数 desc");
    int unseen = kHighestNumber;
    // The first row holds age 0, so a number met first in the third row gets 2. The loop ends once
    // unseen reaches zero, without reading the rest of the history.
    for (std::int32_t age = 0; unseen > 0 && query.executeStep(); ++age) {
        for (int column = 0; column < kTicketSize; ++column) {
            const int v = query.getColumn(column).getInt();
            if (IsNumber(v) && omission[v - 1].value < 0) {
                omission[v - 1].value = age;
                --unseen;
            }
        }
    }
}

}  // namespace quorvex
