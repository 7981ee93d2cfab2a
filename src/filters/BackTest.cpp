/*
 * Measures each of the latest stored draws as a ticket of its own issue against all fifteen
 * conditions, then tallies how the given ticks would have fared. MeasureRecentDraws reads the
 * draws in ascending order. For each tested draw it fills a history window from the draws before
 * it, feeds that window to every condition test, and records each value and whether the stored
 * setting allows it. The tests are built once per run and given a fresh window for every draw.
 * RunBackTest then counts the passes for every condition and lists each draw's failed ticked
 * conditions.
 */
#include "filters/BackTest.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <span>
#include <string>

#include "filters/ConditionTest.h"
#include "model/HistoryWindow.h"

namespace quorvex {
namespace {

struct StoredDraw {
    IssueNo issue;
    TicketNumbers numbers;
};

// The latest count draws and the ten before them, ascending by issue.
std::vector<StoredDraw> ReadLatestDraws(SQLite::Database& db, int count) {
    SQLite::Statement query(db,
                            "SELECT 总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7 FROM 历史记录 "
                            "ORDER BY 总期数 DESC LIMIT ?");
    // The query reads kRows - 1 extra older rows, so the earliest tested draw has its window too.
    // The sum is taken in 64 bits, so a very large count cannot overflow the bound value.
    query.bind(1, std::int64_t{count} + HistoryWindow::kRows - 1);
    std::vector<StoredDraw> draws;
    while (query.executeStep()) {
        StoredDraw draw{query.getColumn(0).getInt(), {}};
        // A null number reads as 0, as the history window reads it.
        for (int i = 0; i < kTicketSize; ++i) draw.numbers[i] = query.getColumn(1 + i).getInt();
        draws.push_back(draw);
    }
    // The query returns the newest row first. Reversing it makes the vector ascending, so that the
    // first i entries are exactly the draws stored before entry i.
    std::reverse(draws.begin(), draws.end());
    return draws;
}

// The draw's numbers as a ticket of its issue holds them: ascending.
CompactTicket AsTicket(const TicketNumbers& numbers) {
    CompactTicket ticket{};
    for (int i = 0; i < kTicketSize; ++i) ticket[i] = CompactNumber(numbers[i]);
    std::sort(ticket.begin(), ticket.end());
    return ticket;
}

}  // namespace

std::vector<MeasuredDraw> MeasureRecentDraws(SQLite::Database& db, int drawCount) {
    std::vector<MeasuredDraw> measured;
    if (drawCount < 1) return measured;
    const std::vector<StoredDraw> draws = ReadLatestDraws(db, drawCount);
    // With fewer than two rows, no draw has one stored before it. Entry 0 is never measured.
    if (draws.size() < 2) return measured;

    std::vector<ConditionTest> tests;
    for (int n = 1; n <= kConditionCount; ++n) tests.emplace_back(db, n);
    std::vector<TicketNumbers> numbers;
    for (const StoredDraw& draw : draws) numbers.push_back(draw.numbers);

    // Entry 0 is left out, since nothing precedes it. For example, drawCount 5 with 15 rows read
    // gives tested 5 and i = 10..14. With only 3 rows read, tested is 2 and i = 1..2.
    const std::size_t tested = std::min<std::size_t>(draws.size() - 1, drawCount);
    HistoryWindow recentDraws;
    for (std::size_t i = draws.size() - tested; i < draws.size(); ++i) {
        // The window receives only the draws before i, never draw i itself. The returned k is
        // handed to each test as the count of loaded draws.
        const int k =
            FillHistoryWindow(recentDraws, std::span<const TicketNumbers>(numbers).first(i));
        MeasuredDraw draw;
        draw.issue = draws[i].issue;
        // The numbers are sorted before measuring, as a ticket holds them.
        draw.numbers = AsTicket(draws[i].numbers);
        for (ConditionTest& test : tests) {
            test.UseHistory(recentDraws, k);
            const std::int32_t v = test.Value(draw.numbers);
            // Condition n is stored at index n - 1.
            draw.values[test.Condition() - 1] = v;
            draw.allowed[test.Condition() - 1] = test.Allows(v);
        }
        measured.push_back(draw);
    }
    return measured;
}

double BackTestResult::Share(int n) const {
    // Without draws the share is 0 rather than a division by zero. For example, 7 passes in 20
    // draws give 0.35.
    return draws.empty() ? 0.0 : static_cast<double>(Passed(n)) / DrawCount();
}

BackTestResult RunBackTest(SQLite::Database& db, const FilterSettings& settings, int drawCount) {
    BackTestResult result;
    result.ticked = settings.ticked;
    for (MeasuredDraw& measured : MeasureRecentDraws(db, drawCount)) {
        BackTestResult::Draw draw{std::move(measured), {}};
        // Passes are counted for every condition, ticked or not. Only ticked conditions that fail
        // are added to failed, in ascending n, so PassesAllTicked holds exactly when no ticked
        // condition fails.
        for (int n = 1; n <= kConditionCount; ++n) {
            if (draw.measured.Passes(n))
                ++result.passed[n - 1];
            else if (settings.Ticked(n))
                draw.failed.push_back(n);
        }
        if (draw.PassesAllTicked()) ++result.passedAllTicked;
        result.draws.push_back(std::move(draw));
    }
    return result;
}

}  // namespace quorvex
