/*
 * Shrinks the stored wheel of an issue. OptimizeWheel loads the issue's tickets and guarantee N
 * and refuses damaged, empty or unsuitable issues. It then refilters the current pick with the
 * current conditions and requires every stored ticket to be among the refiltered ones and still to
 * meet each of them in N numbers. After asking for a time budget, it runs the cover search behind
 * a bar driven by elapsed time. It writes the result only if it is strictly smaller and passes
 * FindHoles again, all within one savepoint. SmallerWheelMessage turns the outcome into the
 * player's closing line.
 */
#include "pipeline/wheel/SmallerWheel.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "pipeline/CheckPickReady.h"
#include "pipeline/IssueTickets.h"
#include "pipeline/MarkColumn.h"
#include "pipeline/wheel/CoverSearch.h"
#include "pipeline/wheel/SubsetRanks.h"
#include "pipeline/wheel/WheelCoverage.h"
#include "pipeline/wheel/WheelReport.h"
#include "store/DiskFull.h"
#include "store/ScopedSavepoint.h"

namespace quorvex {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSearchingCaption = "优化缩水进行中,正在寻找更少的号码。。。。。。";
constexpr const char* kWritingCaption = "正在写入优化缩水的结果。。。。。。";
constexpr auto kBarStep = std::chrono::milliseconds(100);

std::string Num(std::int64_t value) {
    return std::to_string(value);
}

// The bar of the search follows its time: the search itself only yields.
class TimedPhase final : public Yield {
  public:
    TimedPhase(Yield& yield, PhaseReport& phases) : yield_(yield), phases_(phases) {}
    // Reports elapsed milliseconds as progress at most once per kBarStep, against the phase total
    // of budget.count() set before the search. It then forwards to the wrapped yield, so that
    // yield's stop answer comes back unchanged.
    bool Pump() override {
        const Clock::time_point now = Clock::now();
        if (now - shown_ >= kBarStep) {
            shown_ = now;
            phases_.AdvancePhase(
                std::chrono::duration_cast<std::chrono::milliseconds>(now - start_).count());
        }
        return yield_.Pump();
    }

  private:
    Yield& yield_;
    PhaseReport& phases_;
    Clock::time_point start_ = Clock::now();
    // Starting shown_ at start_ delays the first bar update until 100 ms have passed.
    Clock::time_point shown_ = start_;
};

// Each refusal is shown twice: as an information dialog and as a tip.
void Refuse(PipelineContext& context, const std::string& text) {
    context.dialogs.ShowMessage(text, MessageIcon::Information);
    context.view.ShowTip(text, true);
}

// Rewrites the issue's rows to hold exactly cover: stored tickets it keeps stay with their
// IDs, the others are deleted, new ones appended; 序号 1.. in ascending ID.
void WriteCover(PipelineContext& context, IssueNo issue, int N,
                const std::vector<IssueTicket>& stored, const std::vector<CompactTicket>& cover) {
    context.view.BeginPhase(kWritingCaption, 0);
    std::unordered_map<std::uint64_t, int> wanted;
    // Counting copies per number mask lets duplicates in cover be matched one row each. The counts
    // are spent first on stored rows that stay, then on inserts, so each copy ends up in exactly
    // one row.
    for (const CompactTicket& ticket : cover) ++wanted[NumberMask(ticket)];

    // Every delete, renumbering and insert below runs inside this savepoint, and Release is
    // reached only if none of them throws.
    ScopedSavepoint run(context.db, "smaller_wheel");
    // New rows continue from the largest ID before the run, as generation numbers them, and
    // carry the filter mark of the tickets they join.
    std::int32_t nextId = context.db.execAndGet("SELECT IFNULL(MAX(ID),0)+1 FROM 日志表").getInt();
    // stored.front() exists because OptimizeWheel refuses an issue with no tickets before calling
    // this.
    const std::int32_t filterMark =
        context.db
            .execAndGet("SELECT 过滤标记 FROM 日志表 WHERE ID=" + std::to_string(stored.front().id))
            .getInt();
    SQLite::Statement erase(context.db, "DELETE FROM 日志表 WHERE ID=?");
    std::vector<const IssueTicket*> staying;
    for (const IssueTicket& ticket : stored) {
        const auto found = wanted.find(NumberMask(ticket.numbers));
        // For example, with one copy of a ticket in cover and two stored rows holding it, the
        // first row stays and the second is deleted.
        if (found != wanted.end() && found->second > 0) {
            --found->second;
            staying.push_back(&ticket);
            continue;
        }
        erase.bind(1, ticket.id);
        erase.exec();
        erase.reset();
        context.yield.Pump();
    }
    Renumbering renumber(context);
    std::int32_t serial = 0;
    // Staying rows get serials 1..k in the order of stored.
    for (const IssueTicket* ticket : staying) renumber.Set(*ticket, ++serial);

    SQLite::Statement insert(context.db,
                             "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,号码5,"
                             "号码6,号码7,过滤标记,缩水标记) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const CompactTicket& ticket : cover) {
        auto found = wanted.find(NumberMask(ticket));
        // Every cover ticket was counted above, so found is never end(). A count of zero means a
        // staying row already holds this copy.
        if (found->second <= 0) continue;
        --found->second;
        insert.bind(1, nextId++);
        // Serials continue after the staying rows, so new rows follow them.
        insert.bind(2, ++serial);
        insert.bind(3, issue);
        for (int i = 0; i < kTicketSize; ++i) insert.bind(4 + i, ticket[i]);
        insert.bind(11, filterMark);
        insert.bind(12, N);
        insert.exec();
        insert.reset();
        context.yield.Pump();
    }
    run.Release();
}

}  // namespace

SmallerWheelOutcome OptimizeWheel(PipelineContext& context, const SmallerWheelRequest& request,
                                  const BudgetQuestion& askBudget) {
    const IssueNo issue = request.issue;
    SmallerWheelOutcome outcome;
    outcome.budget = request.budget;
    std::vector<IssueTicket> stored;
    std::optional<int> N;
    try {
        stored = LoadIssueTickets(context, issue);
        if (DamagedAmong(stored) > 0) {
            Refuse(context, "第" + Num(issue) + "期有已损坏的号码,无法优化缩水！");
            return outcome;
        }
        N = IssueGuarantee(context.db, issue);
    } catch (const SQLite::Exception&) {
        Refuse(context, "读取号码时数据库出错,无法优化缩水！");
        return outcome;
    }
    if (stored.empty()) {
        Refuse(context, "现在还没有号码可供优化缩水！(请先'初始化'然后'过滤缩水'再试.)");
        return outcome;
    }
    // Accepted only when a guarantee is found for the issue and it is at most 6.
    if (!N || *N > 6) {
        Refuse(context, "第" + Num(issue) +
                            "期的号码不是一次完整的保四型、保五型或保六型缩水的结果,无法优化缩水！"
                            "(请先选择保四、保五或保六型,再'过滤缩水')");
        return outcome;
    }
    outcome.N = *N;
    // before and after stay equal until a write succeeds, so any early return reports no change.
    outcome.before = outcome.after = static_cast<std::int32_t>(stored.size());

    const std::vector<CompactTicket> candidates = PickTickets(request.pick);
    if (!CheckPickReady(context, static_cast<std::int32_t>(candidates.size()), true))
        return outcome;
    const Refiltered filtered = RefilterTickets(context, issue, candidates, request.conditions);
    // A stopped refilter sets stopped while searched stays false, which the message reports as a
    // search that never started.
    if (filtered.status == RefilterStatus::Stopped) outcome.stopped = true;
    if (filtered.status != RefilterStatus::Done) return outcome;

    std::vector<CompactTicket> kept;
    for (const IssueTicket& ticket : stored) kept.push_back(ticket.numbers);
    std::unordered_set<std::uint64_t> inFiltered;
    for (const CompactTicket& ticket : filtered.kept) inFiltered.insert(NumberMask(ticket));
    // Tickets are compared by number mask, so the order of numbers within a ticket does not
    // matter.
    const auto outside = std::count_if(kept.begin(), kept.end(), [&](const CompactTicket& t) {
        return inFiltered.count(NumberMask(t)) == 0;
    });
    if (outside > 0) {
        Refuse(context,
               "该期有 " + Num(outside) +
                   " 注号码不在按当前的选号和过滤条件过滤后的号码中(选号或过滤条件已改动？),"
                   "无法优化缩水！请按该期的选号和过滤条件重新'过滤缩水'后再试。");
        return outcome;
    }
    const std::string guarantee = Num(*N);
    // A hole is a refiltered ticket that meets every stored ticket in fewer than N numbers; in
    // that case the stored set no longer keeps its guarantee.
    if (const WheelHoles holes = FindHoles(kept, filtered.kept, *N); holes.count > 0) {
        Refuse(context, "该期号码已不满足保" + guarantee + "型：过滤后的号码中有 " +
                            Num(holes.count) + " 注与该期每一注相同的号码都不到" + guarantee +
                            "个,无法优化缩水！请重新'过滤缩水'后再试。");
        return outcome;
    }

    if (askBudget) {
        const std::optional<std::chrono::milliseconds> budget = askBudget();
        // Having no budget answer ends the run without a message.
        if (!budget) return outcome;
        outcome.budget = *budget;
    }

    context.view.BeginPhase(kSearchingCaption, outcome.budget.count());
    TimedPhase timed(context.yield, context.view);
    const CoverSearchResult search =
        SearchSmallerCover(filtered.kept, kept, *N, outcome.budget, timed, [&](std::size_t size) {
            context.view.BeginPhase("优化缩水进行中,保" + guarantee + "型已减为 " +
                                        Num(static_cast<std::int64_t>(size)) + " 注。。。。。。",
                                    outcome.budget.count());
        });
    outcome.searched = true;
    outcome.stopped = search.stopped;
    // Written only once the report's own check finds no hole.
    if (search.cover.size() >= kept.size() || FindHoles(search.cover, filtered.kept, *N).count > 0)
        return outcome;
    try {
        WriteCover(context, issue, *N, stored, search.cover);
    } catch (const SQLite::Exception& failure) {
        context.dialogs.ShowMessage(
            "优化缩水时数据库出错,本次优化已全部撤销！" + DiskFullLine(context.db, failure),
            MessageIcon::Error);
        // After a failed write searched is cleared, and after was never changed from before. A
        // stopped run then reads as not started, and any other run as no smaller set found.
        outcome.searched = false;
        return outcome;
    }
    outcome.after = static_cast<std::int32_t>(search.cover.size());
    return outcome;
}

std::string SmallerWheelMessage(const SmallerWheelOutcome& outcome) {
    const std::string N = Num(outcome.N);
    if (outcome.stopped && !outcome.searched) return "已停止：优化缩水未开始寻找,该期号码未改动！";
    const std::string head = outcome.stopped ? "已停止：优化缩水" : "优化缩水完成！";
    if (outcome.after < outcome.before)
        return head + "保 " + N + " 型由 " + Num(outcome.before) + " 注减为 " + Num(outcome.after) +
               " 注。";
    const std::string within =
        outcome.stopped ? "" : "在 " + Num(outcome.budget.count() / 1000) + " 秒内";
    return head + within + "没有找到更少的号码,保 " + N + " 型仍为 " + Num(outcome.before) +
           " 注。";
}

}  // namespace quorvex
