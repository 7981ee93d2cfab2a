/*
 * Builds the coverage report of an issue's tickets. It loads the rows and refuses an issue that is
 * damaged or empty. It then counts how well the tickets meet every draw and, when every row
 * carries the same 保N型 mark and a pick is set, checks the guarantee over the pick's tickets
 * through the current conditions. IssueGuarantee reads the mark from the table, CheckGuarantee
 * gathers the candidates for a single filter pass, and GuaranteeVerdict and WheelReportText turn
 * the results into lines ending in CR LF. A stop, a failure, damage or an empty issue yields
 * nullopt.
 */
#include "pipeline/wheel/WheelReport.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <cstdio>
#include <unordered_set>
#include <vector>

#include "pipeline/IssueTickets.h"
#include "pipeline/wheel/SubsetRanks.h"

namespace quorvex {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kReadingCaption = "正在读取该期号码。。。。。。";
constexpr const char* kCountingCaption = "正在统计每一种开奖号码的最好成绩。。。。。。";

std::string Num(std::int64_t value) {
    return std::to_string(value);
}

// Three significant digits: a share of 0.5 prints as 50% and 0.012345 as 1.23%.
std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g%%", 100.0 * share);
    return text;
}

std::string MatchLines(const BestMatchCounts& counts) {
    std::string lines;
    // Runs from seven down to three, so the strongest match comes first.
    for (int k = kTicketSize; k >= kLowestReportedMatch; --k)
        lines += "  至少中" + Num(k) + "个号码：" + Num(counts.atLeast[k]) + " 种(" +
                 Percent(counts.Share(k)) + ")" + kCrLf;
    return lines;
}

std::string TicketLine(const CompactTicket& ticket) {
    std::string line = " ";
    for (std::uint8_t number : ticket) line += " " + TwoDigits(number);
    return line;
}

std::string GuaranteeLines(const GuaranteeCheck& check) {
    std::string lines = GuaranteeVerdict(check);
    if (check.holes.first.empty()) return lines;
    // The heading names how many are listed only when more holes exist than are held, for example
    // 250 holes with 100 listed.
    lines += check.holes.count > static_cast<std::int64_t>(check.holes.first.size())
                 ? "漏洞的前 " + Num(static_cast<std::int64_t>(check.holes.first.size())) + " 注："
                 : std::string("漏洞：");
    lines += kCrLf;
    for (const CompactTicket& hole : check.holes.first) lines += TicketLine(hole) + kCrLf;
    return lines;
}

// The kept tickets of the pick, then the pick's tickets they do not cover, through the
// conditions at once: a filter pass decides each ticket on its own.
std::optional<GuaranteeCheck> CheckGuarantee(PipelineContext& context, IssueNo issue,
                                             const std::vector<CompactTicket>& kept, int N,
                                             const WheelReportRequest& request) {
    GuaranteeCheck check;
    check.N = N;
    // Every kept ticket is marked as covering, but only those inside the pick join the candidates,
    // so one RefilterTickets call decides both which kept tickets the conditions still keep and
    // which uncovered pick tickets survive.
    CoveredSubsets covered(N);
    std::unordered_set<std::uint64_t> keptMasks;
    std::vector<CompactTicket> candidates;
    for (const CompactTicket& ticket : kept) {
        covered.Mark(ticket);
        keptMasks.insert(NumberMask(ticket));
        if (request.pick.Holds(NumberMask(ticket))) candidates.push_back(ticket);
    }
    const std::vector<CompactTicket> pick = PickTickets(request.pick);
    check.pickTickets = static_cast<std::int64_t>(pick.size());
    // Each pick ticket that no kept ticket meets in N numbers is counted as uncovered and sent
    // through the filter.
    for (const CompactTicket& ticket : pick) {
        if (covered.Covers(ticket)) continue;
        ++check.uncovered;
        candidates.push_back(ticket);
    }
    const Refiltered filtered = RefilterTickets(context, issue, candidates, request.conditions);
    // Any status other than Done drops the whole check, and with it the report.
    if (filtered.status != RefilterStatus::Done) return std::nullopt;
    // keptOutside starts at the number of kept tickets and loses one for each kept ticket the
    // filter returns, so 120 kept with 118 returned leaves 2 outside the current pick and
    // conditions.
    check.keptOutside = static_cast<std::int64_t>(kept.size());
    for (const CompactTicket& ticket : filtered.kept) {
        // A kept ticket covers itself: it is never among the uncovered ones.
        if (keptMasks.count(NumberMask(ticket))) {
            --check.keptOutside;
        } else if (++check.holes.count <= static_cast<std::int64_t>(kListedHoles)) {
            check.holes.first.push_back(ticket);
        }
    }
    return check;
}

}  // namespace

// Gives N only when every row has a 缩水标记 and all of them are equal and between 4 and 7; an issue
// with no rows, any NULL mark, or mixed marks such as 5 and -1 gives nullopt.
std::optional<int> IssueGuarantee(SQLite::Database& db, IssueNo issue) {
    SQLite::Statement marks(
        db,
        "SELECT COUNT(*),COUNT(缩水标记),MIN(缩水标记),MAX(缩水标记) FROM 日志表 "
        "WHERE 总期数=" +
            Num(issue));
    // An aggregate query without GROUP BY always returns one row.
    marks.executeStep();
    const std::int64_t rows = marks.getColumn(0).getInt64();
    if (rows == 0 || marks.getColumn(1).getInt64() != rows) return std::nullopt;
    const std::int64_t lowest = marks.getColumn(2).getInt64();
    if (lowest != marks.getColumn(3).getInt64() || lowest < 4 || lowest > kTicketSize)
        return std::nullopt;
    return static_cast<int>(lowest);
}

std::optional<WheelReport> ReportWheel(PipelineContext& context,
                                       const WheelReportRequest& request) {
    const IssueNo issue = request.issue;
    WheelReport report;
    report.issue = issue;
    std::vector<CompactTicket> tickets;
    std::optional<int> N;
    try {
        // Reading the rows and looking up the guarantee share one try, so a database error in
        // either ends the report with the same message.
        const std::vector<IssueTicket> rows = LoadIssueTickets(context, issue, kReadingCaption);
        if (const std::int64_t damaged = DamagedAmong(rows); damaged > 0) {
            context.dialogs.ShowMessage(
                "第" + Num(issue) + "期有 " + Num(damaged) + " 注号码已损坏,无法生成覆盖报告！",
                MessageIcon::Information);
            return std::nullopt;
        }
        tickets.reserve(rows.size());
        for (const IssueTicket& ticket : rows) tickets.push_back(ticket.numbers);
        N = IssueGuarantee(context.db, issue);
    } catch (const SQLite::Exception&) {
        context.dialogs.ShowMessage("读取号码时数据库出错,无法生成覆盖报告！", MessageIcon::Error);
        return std::nullopt;
    }
    if (tickets.empty()) {
        context.dialogs.ShowMessage("第" + Num(issue) + "期没有号码,无法生成覆盖报告！",
                                    MessageIcon::Information);
        return std::nullopt;
    }
    report.tickets = static_cast<std::int64_t>(tickets.size());

    context.view.BeginPhase(kCountingCaption, 0);
    std::optional<BestMatches> matches = CountBestMatches(tickets, request.pick, context.yield);
    // CountBestMatches gives nullopt only after a stop, and the report ends here without a
    // message.
    if (!matches) return std::nullopt;
    report.matches = *matches;

    // The guarantee check needs both a uniform mark and a pick whose numbers field is nonzero;
    // otherwise the report holds the match counts only.
    if (N && request.pick.numbers != 0) {
        const std::optional<GuaranteeCheck> check =
            CheckGuarantee(context, issue, tickets, *N, request);
        if (!check) return std::nullopt;
        report.guarantee = check;
    }
    return report;
}

std::string GuaranteeVerdict(const GuaranteeCheck& check) {
    const std::string N = Num(check.N);
    const std::string fewer = "与保留的每一注相同的号码都不到" + N + "个的";
    std::string lines = "保" + N + "型验证：选号的 " + Num(check.pickTickets) + " 注中,";
    // The verdict is one of three cases: no uncovered pick ticket, uncovered tickets that the
    // conditions all filter out, or holes left; the keptOutside note can follow any of them.
    if (check.uncovered == 0) {
        lines += "每一注都至少有" + N + "个号码与保留的某一注相同,没有漏洞。" + kCrLf;
    } else if (check.holes.count == 0) {
        lines +=
            fewer + " " + Num(check.uncovered) + " 注都会被当前的过滤条件过滤掉,没有漏洞。" + kCrLf;
    } else {
        lines += fewer + "有 " + Num(check.uncovered) + " 注,其中 " + Num(check.holes.count) +
                 " 注按当前的过滤条件会保留(漏洞)。" + kCrLf;
    }
    if (check.keptOutside > 0)
        lines += "注意：该期有 " + Num(check.keptOutside) +
                 " 注号码不在按当前的选号和过滤条件过滤后的号码中(选号或过滤条件已改动？)。" +
                 kCrLf;
    return lines;
}

std::string WheelReportText(const WheelReport& report) {
    // The report gives the heading, the match table for draws inside the pick, then the one for
    // all draws, and ends with the guarantee lines when a check was made.
    std::string text =
        "第" + Num(report.issue) + "期 " + Num(report.tickets) + " 注号码的覆盖报告" + kCrLf;
    const BestMatches& m = report.matches;
    text += "开奖号码在选号之内(共 " + Num(m.pickDraws.draws) + " 种)：" + kCrLf;
    text += MatchLines(m.pickDraws);
    text += "任意开奖号码(35选7,共 " + Num(m.allDraws.draws) + " 种)：" + kCrLf;
    text += MatchLines(m.allDraws);
    if (report.guarantee) text += GuaranteeLines(*report.guarantee);
    return text;
}

}  // namespace quorvex
