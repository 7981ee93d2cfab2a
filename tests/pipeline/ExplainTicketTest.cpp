#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "PipelineFixture.h"
#include "WheelTickets.h"
#include "filters/FilterRun.h"
#include "filters/IssueConditions.h"
#include "model/TicketEntry.h"
#include "pipeline/ExplainTicket.h"
#include "pipeline/wheel/WheelReduce.h"

namespace quorvex::testing {
namespace {

constexpr IssueNo kFirstDraw = 2006001;

class ExplainTicketTest : public PipelineFixture {
  protected:
    // Allows exactly the values low..high of condition n.
    void Allow(int n, int low, int high) {
        db.exec("UPDATE 参数表 SET 值=(参数 BETWEEN " + std::to_string(n * 1000 + low) + " AND " +
                std::to_string(n * 1000 + high) + ") WHERE 参数/1000=" + std::to_string(n));
    }

    Explanation Explain(IssueNo issue, const CompactTicket& ticket,
                        const FilterSettings& filters = {}, PickMasks pick = {}) {
        NumberZones zones;
        LoadNumberZones(db, zones);
        return ExplainTicket(db, {issue, ticket, filters, zones, pick, PrizeTable::Default()});
    }

    // The 过滤标记 of every row of the issue by ID.
    std::map<int, int> Marks(IssueNo issue) {
        std::map<int, int> marks;
        for (const LogRow& row : Rows(issue)) marks[row.id] = row.filterMark;
        return marks;
    }
};

CompactTicket Ticket(const std::vector<int>& numbers) {
    CompactTicket ticket{};
    std::copy(numbers.begin(), numbers.end(), ticket.begin());
    return ticket;
}

TicketNumbers Numbers(const CompactTicket& ticket) {
    TicketNumbers numbers{};
    std::copy(ticket.begin(), ticket.end(), numbers.begin());
    return numbers;
}

// Random settings, ticks, custom zones and histories; random tickets of the issue in
// generation order. Each condition's pass or fail must be the mark its filter pass gives the
// ticket, and a dropped ticket must name the pass that marks it -1 when the ticked passes run
// in turn as "过滤缩水" runs them.
TEST_F(ExplainTicketTest, EachConditionAndTheVerdictAreWhatTheFilterRunOfTheIssueDoes) {
    const struct {
        unsigned seed;
        int drawsBefore;  // 0: the history conditions cannot measure, the run stops at them
    } cases[] = {{1, 12}, {2, 3}, {3, 1}, {4, 0}, {5, 11}};
    // The many small writes of the runs need not wait for the disk.
    db.exec("PRAGMA synchronous=OFF");
    int droppedTickets = 0;
    int keptTickets = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        db.exec("DELETE FROM 日志表");
        db.exec("DELETE FROM 历史记录");
        std::mt19937 random(c.seed);
        std::vector<int> pool = Range(1, 35);
        for (int draw = 0; draw < c.drawsBefore; ++draw) {
            std::shuffle(pool.begin(), pool.end(), random);
            database.AddDraw(kFirstDraw + draw,
                             {pool[0], pool[1], pool[2], pool[3], pool[4], pool[5], pool[6]},
                             pool[7]);
        }
        const IssueNo issue = kFirstDraw + c.drawsBefore;
        for (int x = 1; x <= 35; ++x)
            db.exec("UPDATE 号码特性 SET 所属自定义区间='" + std::string(1, "ABCN"[random() % 4]) +
                    "' WHERE 号码=" + std::to_string(x));
        FilterSettings filters;
        const int domain[][2] = {{28, 224}, {6, 34}, {0, 7}, {6, 21}, {0, 7},
                                 {0, 7},    {0, 70}, {0, 6}, {0, 7},  {0, 7},
                                 {0, 7},    {0, 7},  {0, 7}, {0, 7},  {0, 7}};
        for (int n = 1; n <= kConditionCount; ++n) {
            const int low = domain[n - 1][0];
            const int width = domain[n - 1][1] - low;
            // Half the domain or more, so most tickets pass most conditions.
            const int from = low + static_cast<int>(random() % (width / 4 + 1));
            Allow(n, from, from + width / 2 + static_cast<int>(random() % (width / 4 + 1)));
            filters.SetTicked(n, random() % 3 != 0);
        }
        std::set<CompactTicket> drawn;
        while (drawn.size() < 30) {
            std::shuffle(pool.begin(), pool.end(), random);
            std::vector<int> seven(pool.begin(), pool.begin() + 7);
            std::sort(seven.begin(), seven.end());
            drawn.insert(Ticket(seven));
        }
        const std::vector<CompactTicket> tickets(drawn.begin(), drawn.end());
        std::vector<TicketNumbers> rows;
        for (const CompactTicket& ticket : tickets) rows.push_back(Numbers(ticket));
        AddTickets(issue, rows);

        std::vector<Explanation> explanations;
        for (const CompactTicket& ticket : tickets)
            explanations.push_back(Explain(issue, ticket, filters));

        for (int n = 1; n <= kConditionCount; ++n) {
            db.exec("UPDATE 日志表 SET 过滤标记=0");
            dialogs.shown.clear();
            FilterRun run(db, recentDraws, caiPiao, dialogs, yield, issue);
            run.RunFilterPass(n);
            ASSERT_TRUE(run.Finish(false));
            const std::map<int, int> marks = Marks(issue);
            for (std::size_t t = 0; t < tickets.size(); ++t) {
                const ConditionAnswer& answer = explanations[t].conditions[n - 1];
                const int mark = marks.at(static_cast<int>(t) + 1);
                if (!answer.passes) {
                    // The pass said why and marked nothing.
                    EXPECT_EQ(mark, 0) << "condition " << n;
                    ASSERT_EQ(dialogs.shown.size(), 1u);
                    EXPECT_EQ(dialogs.shown[0].text, ResultText(answer));
                    continue;
                }
                EXPECT_EQ(*answer.passes, mark == 1)
                    << "condition " << n << ", value " << *answer.value;
            }
        }

        // The ticked passes in turn, each a run of its own as the marks carry over.
        db.exec("UPDATE 日志表 SET 过滤标记=0");
        std::map<int, int> droppedAt;
        for (int n = 1; n <= kConditionCount; ++n) {
            if (!filters.Ticked(n)) continue;
            const std::map<int, int> before = Marks(issue);
            FilterRun run(db, recentDraws, caiPiao, dialogs, yield, issue);
            const std::int32_t kept = run.RunFilterPass(n);
            ASSERT_TRUE(run.Finish(false));
            for (const auto& [id, mark] : Marks(issue))
                if (mark < 0 && before.at(id) >= 0) droppedAt[id] = n;
            if (kept < 1) break;
        }
        for (std::size_t t = 0; t < tickets.size(); ++t) {
            const int id = static_cast<int>(t) + 1;
            const std::optional<int> expected =
                droppedAt.count(id) ? std::optional<int>(droppedAt.at(id)) : std::nullopt;
            EXPECT_EQ(explanations[t].droppedBy, expected) << NumbersLine(tickets[t]);
            ASSERT_EQ(explanations[t].log.size(), 1u);
            EXPECT_EQ(explanations[t].log[0].id, id);
            EXPECT_EQ(explanations[t].nearest.has_value(), expected.has_value());
            ++(expected ? droppedTickets : keptTickets);
        }
    }
    // The cases hold both outcomes.
    EXPECT_GT(droppedTickets, 0);
    EXPECT_GT(keptTickets, 0);
}

// A 保五型 wheel over the tickets of 01..10: a kept ticket says so, every dropped one names a
// kept ticket that shares five numbers with it and comes before it, as the wheel dropped it.
TEST_F(ExplainTicketTest, ATicketTheWheelDroppedNamesAKeptTicketSharingNNumbers) {
    const IssueNo issue = 2006042;
    const std::vector<CompactTicket> all = TicketsOf(Range(1, 10));
    std::vector<TicketNumbers> rows;
    for (const CompactTicket& ticket : all) rows.push_back(Numbers(ticket));
    AddTickets(issue, rows);
    ASSERT_GT(WheelReduce(context, 5, issue), 0);
    db.exec("DELETE FROM 日志表 WHERE 缩水标记<0");
    const std::vector<CompactTicket> kept = StoredTickets(issue);

    int dropped = 0;
    for (const CompactTicket& ticket : all) {
        const Explanation e = Explain(issue, ticket);
        ASSERT_TRUE(e.wheel.has_value());
        EXPECT_EQ(e.wheel->N, 5);
        const bool isKept = std::find(kept.begin(), kept.end(), ticket) != kept.end();
        EXPECT_EQ(e.wheel->kept, isKept);
        EXPECT_EQ(e.log.size(), isKept ? 1u : 0u);
        if (isKept) continue;
        ++dropped;
        ASSERT_FALSE(e.wheel->firstSharing.empty()) << NumbersLine(ticket);
        const CompactTicket& cover = e.wheel->firstSharing.front();
        EXPECT_GE(Shared(cover, ticket), 5);
        EXPECT_LT(cover, ticket);
        EXPECT_NE(std::find(kept.begin(), kept.end(), cover), kept.end());
        EXPECT_EQ(e.wheel->sharing,
                  std::count_if(kept.begin(), kept.end(),
                                [&](const CompactTicket& k) { return Shared(k, ticket) >= 5; }));
        EXPECT_NE(WheelText(e).find(NumbersLine(cover)), std::string::npos);
    }
    EXPECT_GT(dropped, 0);
}

TEST_F(ExplainTicketTest, BadNumbersAreNamedAndGoodOnesTakenInAnyOrderAndSpacing) {
    const struct {
        const char* text;
        const char* fault;  // part of it; empty for a ticket
    } cases[] = {
        {"01 05 09 12 20 28 33", ""},
        {"33,28，20  12 9 5 1", ""},
        {"01 05 09 12 20 28", "现在有 6 个"},
        {"01 05 09 12 20 28 33 35", "现在有 8 个"},
        {"9abc 01 05 12 20 28 33", "“9abc”不是号码"},
        {"1e1 01 05 12 20 28 33", "“1e1”不是号码"},
        {"01 05 09 12 20 28 33.0", "“33.0”不是号码"},
        {"01、05；09\u300012\t20\r\n28 33", ""},
        {"", "现在有 0 个"},
        {"01 05 09 12 20 28 05", "号码 05 重复了"},
        {"00 05 09 12 20 28 33", "号码“00”超出范围"},
        {"01 05 09 12 20 28 36", "号码“36”超出范围"},
        {"01 05 09 12 20 28 123456789012", "超出范围"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TicketEntry entry = ReadTicketEntry(c.text);
        if (*c.fault == '\0') {
            ASSERT_TRUE(entry.ticket.has_value()) << entry.fault;
            EXPECT_EQ(*entry.ticket, Ticket({1, 5, 9, 12, 20, 28, 33}));
        } else {
            EXPECT_FALSE(entry.ticket.has_value());
            EXPECT_NE(entry.fault.find(c.fault), std::string::npos) << entry.fault;
        }
    }
}

// Before the first stored draw nothing lies before the issue: the history conditions say
// they cannot measure as their passes say it, the run stops at the first ticked one, and
// the explanation writes nothing.
TEST_F(ExplainTicketTest, AnIssueWithoutHistoryCannotBeMeasuredByTheHistoryConditions) {
    const IssueNo issue = 2006001;
    const CompactTicket ticket = Ticket({1, 2, 3, 4, 5, 6, 7});
    AddTickets(issue, {Numbers(ticket)});
    Allow(1, 100, 180);
    const std::vector<LogRow> before = Rows(issue);
    FilterSettings filters;
    filters.SetTicked(1, false);
    const Explanation e = Explain(issue, ticket, filters);
    for (int n = 5; n <= 7; ++n) EXPECT_FALSE(e.conditions[n - 1].value.has_value());
    EXPECT_EQ(ResultText(e.conditions[4]), "历史记录不足,邻号过滤失败！");
    EXPECT_EQ(ResultText(e.conditions[5]), "历史记录不足,重号过滤失败！");
    EXPECT_EQ(ResultText(e.conditions[6]), "历史记录不足,温度值过滤失败！");
    EXPECT_EQ(e.runStop, 5);
    EXPECT_FALSE(e.droppedBy.has_value());
    EXPECT_EQ(e.conditions[0].passes, false);  // unticked: it drops nothing
    EXPECT_NE(VerdictText(e).find("历史记录不足,邻号过滤失败！"), std::string::npos);
    EXPECT_EQ(Rows(issue), before);
}

// Issue A written by two runs of "初始化..." kept side by side, their tickets apart or shared,
// with or without issue B between them, rows deleted here and there: every ticket is found
// under its own issue only, as often as it is stored.
TEST_F(ExplainTicketTest, FindsATicketInEveryBlockOfItsIssueAndNotUnderAnother) {
    const IssueNo a = 2006042;
    const IssueNo b = 2006043;
    const auto asNumbers = [](const std::vector<CompactTicket>& tickets) {
        std::vector<TicketNumbers> rows;
        for (const CompactTicket& ticket : tickets) rows.push_back(Numbers(ticket));
        return rows;
    };
    const struct {
        std::vector<int> first;
        std::vector<int> second;
        bool between;  // issue B's block between the two
    } cases[] = {
        {Range(5, 13), Range(1, 9), true},  {Range(1, 9), Range(5, 13), true},
        {Range(1, 9), Range(5, 13), false}, {Range(5, 13), Range(1, 9), false},
        {Range(1, 8), Range(1, 9), false},  // the second holds every ticket of the first
        {Range(1, 9), Range(1, 8), false},  {Range(1, 8), Range(1, 9), true},
    };
    for (const auto& c : cases) {
        db.exec("DELETE FROM 日志表");
        const std::vector<CompactTicket> first = TicketsOf(c.first);
        const std::vector<CompactTicket> other = TicketsOf(Range(20, 28));
        const std::vector<CompactTicket> second = TicketsOf(c.second);
        AddTickets(a, asNumbers(first), 1);
        if (c.between) AddTickets(b, asNumbers(other), 1000);
        AddTickets(a, asNumbers(second), c.between ? 2000 : 1000);
        db.exec("DELETE FROM 日志表 WHERE ID % 7 = 3");

        std::map<CompactTicket, int> inA;
        for (const LogRow& row : Rows(a)) {
            CompactTicket ticket{};
            std::copy(row.numbers.begin(), row.numbers.end(), ticket.begin());
            ++inA[ticket];
        }
        std::set<CompactTicket> all(first.begin(), first.end());
        all.insert(other.begin(), other.end());
        all.insert(second.begin(), second.end());
        for (const CompactTicket& ticket : all) {
            IssueRowSearch search(db, a);
            const std::vector<LogTableRow> found = search.Find(ticket);
            EXPECT_EQ(static_cast<int>(found.size()), inA.count(ticket) ? inA.at(ticket) : 0)
                << NumbersLine(ticket) << (c.between ? " B between" : "");
            for (const LogTableRow& row : found) EXPECT_EQ(row.numbers, ticket);
        }
    }
}

// 01 05 09 13 17 21 25 with special number 30 drawn: 01 05 09 13 17 21 30 holds six and the
// special number, the second level of the prize table.
TEST_F(ExplainTicketTest, AStoredDrawGivesTheMatchedNumbersAndThePrizeLevel) {
    const IssueNo issue = 2006042;
    database.AddDraw(issue, {25, 1, 5, 9, 13, 17, 21}, 30);
    const Explanation e = Explain(issue, Ticket({1, 5, 9, 13, 17, 21, 30}));
    ASSERT_TRUE(e.draw.has_value());
    EXPECT_EQ(e.draw->matched, (std::vector<int>{1, 5, 9, 13, 17, 21}));
    EXPECT_TRUE(e.draw->holdsSpecial);
    EXPECT_EQ(e.draw->prize, "二等奖");
    EXPECT_FALSE(Explain(issue, Ticket({2, 3, 4, 6, 7, 8, 10})).draw->prize.has_value());
    EXPECT_FALSE(Explain(issue + 1, Ticket({1, 5, 9, 13, 17, 21, 30})).draw.has_value());
}

// The pick 01..10 with banker 03.
TEST_F(ExplainTicketTest, SaysWhetherThePickMakesTheTicket) {
    PickMasks pick;
    for (int x = 1; x <= 10; ++x) pick.numbers |= std::uint64_t{1} << x;
    pick.bankers = std::uint64_t{1} << 3;
    const Explanation made = Explain(2006042, Ticket({1, 2, 3, 4, 5, 6, 7}), {}, pick);
    EXPECT_TRUE(made.inPick && made.holdsBankers);
    const Explanation outside = Explain(2006042, Ticket({1, 2, 3, 4, 5, 6, 17}), {}, pick);
    EXPECT_EQ(outside.outsidePick, std::vector<int>{17});
    const Explanation noBanker = Explain(2006042, Ticket({1, 2, 4, 5, 6, 7, 8}), {}, pick);
    EXPECT_TRUE(noBanker.inPick);
    EXPECT_EQ(noBanker.missingBankers, std::vector<int>{3});
}

// Only the sum ticked, 100..180: the fewest changes that bring 01..07 (sum 28) in, checked
// against every ticket of 35.
TEST_F(ExplainTicketTest, TheNearestKeptTicketsChangeTheFewestNumbers) {
    Allow(1, 100, 180);
    FilterSettings filters;
    for (int n = 2; n <= kConditionCount; ++n) filters.SetTicked(n, false);
    NumberZones zones;
    LoadNumberZones(db, zones);
    const IssueConditions conditions(db, 2006042, filters, zones);
    const CompactTicket ticket = Ticket({1, 2, 3, 4, 5, 6, 7});
    const NearestKept nearest = FindNearestKept(conditions, ticket);

    int fewest = 8;
    std::vector<CompactTicket> nearestAll;
    ForEachTicket([&](const CompactTicket& t, std::uint64_t) {
        if (!conditions.Keeps(t)) return true;
        const int changed = 7 - Shared(t, ticket);
        if (changed < fewest) {
            fewest = changed;
            nearestAll.clear();
        }
        if (changed == fewest) nearestAll.push_back(t);
        return true;
    });
    EXPECT_EQ(nearest.changed, fewest);
    EXPECT_EQ(nearest.count, static_cast<std::int64_t>(nearestAll.size()));
    nearestAll.resize(std::min(nearestAll.size(), kListedNearest));
    EXPECT_EQ(nearest.first, nearestAll);
}

}  // namespace
}  // namespace quorvex::testing
