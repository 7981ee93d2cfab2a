/*
 * Builds an Explanation of one ticket for an issue, then renders it as sentences. ExplainTicket
 * measures every condition through a single IssueConditions and compares the ticket's number mask
 * with the pick's masks. It also reads the issue's log rows (which also yield the wheel answer)
 * and the stored draw, and for a dropped ticket it searches for the nearest kept ones. The Text
 * functions read only the finished Explanation, so ExplainTicket must fill it first. Numbers
 * travel as bitmasks in which bit x stands for number x.
 */
#include "pipeline/ExplainTicket.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <bit>

#include "filters/ConditionStorage.h"
#include "filters/HistoryShortfall.h"
#include "filters/IssueConditions.h"
#include "pipeline/wheel/SubsetRanks.h"

namespace quorvex {
namespace {

std::string Num(std::int64_t value) {
    return std::to_string(value);
}

std::string Quoted(int n) {
    return "第" + Num(n) + "个条件“" + ConditionCatalogue::Name(n) + "”";
}

// Walks kLowestNumber..kHighestNumber in order, so the result is ascending, and any bits outside
// that range are ignored. For example, a mask with bits 5 and 12 set gives {5, 12}.
std::vector<int> NumbersOf(std::uint64_t mask) {
    std::vector<int> numbers;
    for (int x = kLowestNumber; x <= kHighestNumber; ++x)
        if (mask >> x & 1) numbers.push_back(x);
    return numbers;
}

// Counts the numbers the two tickets share by ANDing their masks and taking the popcount.
int Shared(const CompactTicket& a, const CompactTicket& b) {
    return std::popcount(NumberMask(a) & NumberMask(b));
}

// The captions are indexed by kTicketSize - N, so N equal to kTicketSize takes the first caption.
// AnswerWheel passes only N from 4 up to kTicketSize.
std::string WheelCaption(int N) {
    return kWheelOptionCaptions[static_cast<std::size_t>(kTicketSize - N)];
}

// The guarantee of the wheel that kept the issue's tickets, by the mark on its first row.
std::optional<WheelAnswer> AnswerWheel(IssueRowSearch& rows, const Explanation& explanation) {
    const std::optional<LogTableRow> first = rows.First();
    // Only the first row's mark is read. A missing mark, or one outside 4..kTicketSize, counts as
    // no wheel.
    if (!first || !first->wheelMark || *first->wheelMark < 4 || *first->wheelMark > kTicketSize)
        return std::nullopt;
    WheelAnswer wheel;
    wheel.N = *first->wheelMark;
    // The ticket counts as kept when any of its own log rows carries the same mark N.
    wheel.kept = std::any_of(explanation.log.begin(), explanation.log.end(),
                             [&](const LogTableRow& row) { return row.wheelMark == wheel.N; });
    // Sharing all seven numbers is being the same ticket.
    if (wheel.kept || wheel.N == kTicketSize) return wheel;
    for (const LogTableRow& row : rows.All()) {
        if (row.wheelMark != wheel.N || Shared(row.numbers, explanation.ticket) < wheel.N) continue;
        // Every kept row sharing at least N numbers is counted, but only the first kListedSharing
        // are listed. For example, 8 sharing rows gives sharing 8 with 5 tickets listed.
        if (++wheel.sharing <= static_cast<std::int64_t>(kListedSharing))
            wheel.firstSharing.push_back(row.numbers);
    }
    return wheel;
}

std::optional<DrawAnswer> AnswerDraw(SQLite::Database& db, IssueNo issue,
                                     const CompactTicket& ticket, const PrizeTable& prizes) {
    // The draw is looked up by 总期数. With no stored row the result is nullopt, and DrawText then
    // returns empty.
    SQLite::Statement draw(
        db, "SELECT 号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号 FROM 历史记录 WHERE 总期数=?");
    draw.bind(1, issue);
    if (!draw.executeStep()) return std::nullopt;
    DrawAnswer answer;
    for (int i = 0; i < kTicketSize; ++i) answer.basic[i] = draw.getColumn(i).getInt();
    answer.special = draw.getColumn(kTicketSize).getInt();
    // The matches follow the ticket's order, so they stay ascending. The special number is checked
    // on its own, apart from the basic numbers.
    for (std::uint8_t x : ticket) {
        if (std::find(answer.basic.begin(), answer.basic.end(), x) != answer.basic.end())
            answer.matched.push_back(x);
        if (x == answer.special) answer.holdsSpecial = true;
    }
    // With no prize level for this match count and special, the prize stays empty and DrawText
    // reports no win.
    if (const std::optional<std::size_t> level =
            prizes.LevelOf(static_cast<int>(answer.matched.size()), answer.holdsSpecial))
        answer.prize = prizes.Levels()[*level].name;
    return answer;
}

}  // namespace

Explanation ExplainTicket(SQLite::Database& db, const ExplainRequest& request) {
    Explanation explanation;
    explanation.issue = request.issue;
    explanation.ticket = request.ticket;
    const IssueConditions conditions(db, request.issue, request.filters, request.zones);
    for (int n = 1; n <= kConditionCount; ++n) {
        ConditionAnswer& answer = explanation.conditions[n - 1];
        answer.n = n;
        answer.name = ConditionCatalogue::Name(n);
        answer.allowed = DescribeCondition(db, n);
        answer.ticked = request.filters.Ticked(n);
        // An unmeasurable condition leaves both value and passes empty. ResultText then shows the
        // history shortfall for it.
        if (!conditions.Measurable(n)) continue;
        answer.value = conditions.Test(n).Value(request.ticket);
        answer.passes = conditions.Test(n).Allows(*answer.value);
    }
    explanation.droppedBy = conditions.DroppedBy(request.ticket);
    explanation.runStop = conditions.RunStop();
    // Lists only ticked conditions that are measured and fail, other than the dropping one. They
    // come out ascending because the conditions are stored in order.
    for (const ConditionAnswer& answer : explanation.conditions)
        if (answer.ticked && answer.passes == false && answer.n != explanation.droppedBy)
            explanation.alsoFails.push_back(answer.n);

    const std::uint64_t numbers = NumberMask(request.ticket);
    // A pick counts only once it holds at least kTicketSize numbers. The two differences give the
    // ticket's numbers outside the pick and the bankers it lacks.
    explanation.pickMade = std::popcount(request.pick.numbers) >= kTicketSize;
    explanation.outsidePick = NumbersOf(numbers & ~request.pick.numbers);
    explanation.missingBankers = NumbersOf(request.pick.bankers & ~numbers);
    explanation.inPick = explanation.outsidePick.empty();
    explanation.holdsBankers = explanation.missingBankers.empty();

    // The same search serves the ticket's own rows and AnswerWheel's scan of the first row and all
    // rows.
    IssueRowSearch rows(db, request.issue);
    explanation.log = rows.Find(request.ticket);
    explanation.wheel = AnswerWheel(rows, explanation);
    explanation.draw = AnswerDraw(db, request.issue, request.ticket, request.prizes);
    // The nearest kept tickets are sought only for a dropped ticket, which is why NearestText is
    // empty for a kept one.
    if (explanation.droppedBy) explanation.nearest = FindNearestKept(conditions, request.ticket);
    return explanation;
}

std::string VerdictText(const Explanation& e) {
    std::string text = "第" + Num(e.issue) + "期过滤时,";
    // The stop sentence is built once. It follows the drop reason, or stands alone for a kept
    // ticket.
    const std::string stop = e.runStop ? std::string(HistoryShortfallText(*e.runStop)) + "过滤在" +
                                             Quoted(*e.runStop) + "处结束,之后的条件不删除号码。"
                                       : std::string();
    if (e.droppedBy) {
        const ConditionAnswer& by = e.conditions[*e.droppedBy - 1];
        text += "这注号码被" + Quoted(by.n) + "删除：它的值 " + Num(*by.value) +
                (by.allowed.empty() ? " 不被允许(该条件没有允许的值)。"
                                    : " 不在允许的 " + by.allowed + " 之内。") +
                stop;
    } else if (e.runStop) {
        text += "这注号码会被保留：" + stop;
    } else {
        const bool anyTicked = std::any_of(e.conditions.begin(), e.conditions.end(),
                                           [](const ConditionAnswer& a) { return a.ticked; });
        text += anyTicked ? "这注号码通过了全部勾选的条件,会被保留。"
                          : "没有勾选任何条件,这注号码会被保留。";
    }
    if (!e.alsoFails.empty()) {
        text += "它也不符合";
        // The first name opens with a quote mark; each later one is preceded by "、".
        for (std::size_t i = 0; i < e.alsoFails.size(); ++i)
            text +=
                (i > 0 ? "、“" : "“") + std::string(ConditionCatalogue::Name(e.alsoFails[i])) + "”";
        text += "。";
    }
    return text;
}

std::string PickText(const Explanation& e) {
    // The checks run in order: no pick, then numbers outside the pick, then missing bankers. Only
    // the first that applies is reported.
    if (!e.pickMade) return "还没有选号(或所选号码不足7个),无法判断它是否在选号之内。";
    if (!e.inPick) return "它不在当前选号之内：" + NumbersLine(e.outsidePick) + " 没有被选取。";
    if (!e.holdsBankers)
        return "它在当前选号之内,但缺少胆码 " + NumbersLine(e.missingBankers) + "。";
    return "它在当前选号之内,含有全部胆码,初始化会生成这注号码。";
}

std::string LogText(const Explanation& e) {
    if (e.log.empty()) return "日志表中第" + Num(e.issue) + "期没有这注号码。";
    // An empty field of the log row is shown as "空".
    auto cell = [](const std::optional<std::int32_t>& value) {
        return value ? Num(*value) : std::string("空");
    };
    std::string text;
    // One sentence per matching row, so duplicate rows of the ticket are each reported.
    for (const LogTableRow& row : e.log)
        text += "日志表中第" + Num(e.issue) + "期有这注号码：序号 " + cell(row.serial) +
                ",过滤标记 " + cell(row.filterMark) + ",缩水标记 " + cell(row.wheelMark) +
                ",精选标记 " + cell(row.pickMark) + "。";
    return text;
}

std::string WheelText(const Explanation& e) {
    if (!e.wheel) return {};
    const WheelAnswer& wheel = *e.wheel;
    const std::string head = "第" + Num(e.issue) + "期做过" + WheelCaption(wheel.N) + "缩水,";
    if (wheel.kept) return head + "这注号码是缩水保留的号码。";
    const std::string same = Num(wheel.N) + "个或更多相同的号码";
    if (wheel.sharing == 0)
        return head + "这注号码不在保留的号码中,保留的号码中也没有一注与它有" + same + "。";
    std::string text = head + "这注号码不在保留的号码中；保留的号码中有 " + Num(wheel.sharing) +
                       " 注与它有" + same + "：";
    for (std::size_t i = 0; i < wheel.firstSharing.size(); ++i)
        text += (i > 0 ? "；" : "") + NumbersLine(wheel.firstSharing[i]);
    // " 等" marks that more tickets share numbers than are listed, as with 8 sharing and 5 listed.
    if (wheel.sharing > static_cast<std::int64_t>(wheel.firstSharing.size())) text += " 等";
    return text + "。";
}

std::string DrawText(const Explanation& e) {
    if (!e.draw) return {};
    const DrawAnswer& draw = *e.draw;
    std::string text = "第" + Num(e.issue) + "期开奖号码 " + NumbersLine(draw.basic) + " 特别号 " +
                       TwoDigits(draw.special) + "：这注号码";
    text += draw.matched.empty() ? "没有中基本号"
                                 : "中 " + Num(static_cast<std::int64_t>(draw.matched.size())) +
                                       " 个基本号(" + NumbersLine(draw.matched) + ")";
    if (draw.holdsSpecial) text += ",含特别号";
    return text + (draw.prize ? ",中" + *draw.prize + "。" : ",没有中奖。");
}

std::string NearestText(const Explanation& e) {
    if (!e.nearest) return {};
    const NearestKept& nearest = *e.nearest;
    // A count of zero means the current conditions keep no ticket at all.
    if (nearest.count == 0) return "当前的过滤条件不保留任何号码。";
    std::string text = "改动 " + Num(nearest.changed) +
                       " 个号码就能通过当前的过滤条件,这样的号码共 " + Num(nearest.count) + " 注";
    // The listing note appears only when there are more tickets than are listed.
    if (nearest.count > static_cast<std::int64_t>(nearest.first.size()))
        text += ",下面列出最小的 " + Num(static_cast<std::int64_t>(nearest.first.size())) + " 注";
    return text + "。";
}

std::string ValueText(const ConditionAnswer& answer) {
    return answer.value ? Num(*answer.value) : std::string("无法测量");
}

std::string ResultText(const ConditionAnswer& answer) {
    // An unmeasured condition shows the history-shortfall text for that condition instead of a
    // result.
    if (!answer.passes) return HistoryShortfallText(answer.n);
    return *answer.passes ? "符合" : "不符合";
}

std::string ChangeText(const CompactTicket& from, const CompactTicket& to) {
    const std::uint64_t a = NumberMask(from);
    const std::uint64_t b = NumberMask(to);
    // a & ~b gives the numbers swapped out and b & ~a the numbers swapped in, each listed in
    // ascending order.
    return "换出 " + NumbersLine(NumbersOf(a & ~b)) + ",换入 " + NumbersLine(NumbersOf(b & ~a));
}

}  // namespace quorvex
