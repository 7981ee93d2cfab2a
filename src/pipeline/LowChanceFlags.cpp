/*
 * Takes a few numbers from several orderings of 分析表 and sets or clears the pick panel's low-chance
 * flag on every number from kLowestNumber to kHighestNumber accordingly.
 */
#include "pipeline/LowChanceFlags.h"

#include <SQLiteCpp/Statement.h>

#include <array>
#include <vector>

namespace quorvex {
namespace {

// 号码 of the rows of one ordering of 分析表, in that order.
std::vector<int> NumbersInOrder(SQLite::Database& db, const char* sql) {
    SQLite::Statement query(db, sql);
    std::vector<int> numbers;
    while (query.executeStep()) numbers.push_back(query.getColumn("号码").getInt());
    return numbers;
}

int FirstOf(SQLite::Database& db, const char* sql) {
    SQLite::Statement query(db, sql);
    // A table with no row gives 0, which the range check below skips.
    return query.executeStep() ? query.getColumn("号码").getInt() : 0;
}

}  // namespace

void RefreshLowChanceFlags(SQLite::Database& db, PickPanel& pick) {
    std::vector<int> flagged;
    const std::vector<int> byChance =
        NumbersInOrder(db, "select * from 分析表 order by 开出机率 asc");
    // With a single row, front and back are the same number. Duplicates only set the same flag
    // again.
    if (!byChance.empty()) {
        flagged.push_back(byChance.front());
        if (byChance.size() > 1) flagged.push_back(byChance[1]);
        flagged.push_back(byChance.back());
    }
    flagged.push_back(
        FirstOf(db, "select * from 分析表 order by 最近五期开出次数 desc,遗漏期数 asc"));
    flagged.push_back(
        FirstOf(db, "select * from 分析表 order by  最近十期开出次数 desc,遗漏期数 asc"));
    flagged.push_back(FirstOf(db, "select * from 分析表 order by 最近十期开出次数 desc"));

    std::array<bool, kHighestNumber> flags{};
    for (int n : flagged) {
        // Index n - 1 maps each number onto flags. Values outside the range are dropped.
        if (n >= kLowestNumber && n <= kHighestNumber) flags[n - 1] = true;
    }
    // Every number is set, flagged or not, so a flag left from an earlier analysis is cleared.
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) pick.SetLowChance(n, flags[n - 1]);
}

}  // namespace quorvex
