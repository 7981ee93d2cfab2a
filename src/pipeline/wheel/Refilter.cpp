#include "pipeline/wheel/Refilter.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "filters/ConditionCatalogue.h"
#include "filters/FilterRun.h"
#include "model/CaiPiao.h"
#include "model/HistoryWindow.h"
#include "store/DeliveredSchema.h"

namespace quorvex {

namespace {

constexpr std::size_t kSliceTickets = std::size_t{1} << 19;
constexpr const char* kRefilterCaption =
    "正在按当前的选号和过滤条件重新得出过滤后的号码。。。。。。";

// Each slice runs the passes anew; a pass's complaint (history too short) reaches the
// player once.
class MessagesOnce final : public ForwardingDialogs {
  public:
    using ForwardingDialogs::ForwardingDialogs;

    void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
        if (shown_.insert(text).second) ForwardingDialogs::ShowMessage(text, icon, title);
    }

  private:
    std::set<std::string> shown_;
};

// Copies the rows of a query into a table of the same columns, values as stored.
void CopyRows(SQLite::Database& from, SQLite::Database& to, const std::string& columns,
              const std::string& table, const std::string& where = {}) {
    SQLite::Statement query(from,
                            "SELECT " + columns + " FROM " + table + where + " ORDER BY rowid");
    const int count = query.getColumnCount();
    std::string marks = "?";
    for (int c = 1; c < count; ++c) marks += ",?";
    SQLite::Statement insert(to,
                             "INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")");
    while (query.executeStep()) {
        for (int c = 0; c < count; ++c) {
            const SQLite::Column value = query.getColumn(c);
            if (value.isNull())
                insert.bind(c + 1);
            else if (value.isInteger())
                insert.bind(c + 1, value.getInt64());
            else if (value.isFloat())
                insert.bind(c + 1, value.getDouble());
            else
                insert.bind(c + 1, value.getString());
        }
        insert.exec();
        insert.reset();
    }
}

// What the passes read, as they would read it in the main database once "过滤缩水" has saved
// the page's zones: the condition ranges, the zone letters, the draws up to the issue.
std::unique_ptr<SQLite::Database> ScratchDatabase(SQLite::Database& db, IssueNo issue,
                                                  const NumberZones& zones) {
    auto scratch = std::make_unique<SQLite::Database>(":memory:",
                                                      SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    scratch->exec(std::string(DeliveredSchemaSql()));
    scratch->exec("DELETE FROM 参数表; DELETE FROM 号码特性");
    CopyRows(db, *scratch, "参数,值", "参数表");
    CopyRows(db, *scratch, "号码,所属区间,所属自定义区间", "号码特性");
    SaveNumberZones(*scratch, zones);
    CopyRows(db, *scratch, "总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号", "历史记录",
             " WHERE 总期数<=" + std::to_string(issue));
    return scratch;
}

// Writes a slice as the issue's only tickets: ID and 序号 its place, alive.
void StoreSlice(SQLite::Database& scratch, IssueNo issue, const CompactTicket* first,
                std::size_t count, Yield& yield) {
    SQLite::Transaction transaction(scratch);
    scratch.exec("DELETE FROM 日志表");
    SQLite::Statement insert(scratch,
                             "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,号码5,"
                             "号码6,号码7,过滤标记) VALUES (?,?,?,?,?,?,?,?,?,?,1)");
    for (std::size_t t = 0; t < count; ++t) {
        const auto place = static_cast<std::int64_t>(t + 1);
        insert.bind(1, place);
        insert.bind(2, place);
        insert.bind(3, issue);
        for (int i = 0; i < kTicketSize; ++i) insert.bind(4 + i, first[t][i]);
        insert.exec();
        insert.reset();
        if (t % kPhaseReportStep == 0) yield.Pump();
    }
    transaction.commit();
}

}  // namespace

Refiltered RefilterTickets(PipelineContext& context, IssueNo issue,
                           const std::vector<CompactTicket>& candidates,
                           const ConditionChoice& choice) {
    Refiltered result;
    const bool anyTicked = std::any_of(choice.filters.ticked.begin(), choice.filters.ticked.end(),
                                       [](bool ticked) { return ticked; });
    if (!anyTicked) {
        result.status = RefilterStatus::Done;
        result.kept = candidates;
        return result;
    }
    context.view.BeginPhase(kRefilterCaption, static_cast<std::int64_t>(candidates.size()));
    MessagesOnce dialogs(context.dialogs);
    // The passes measure through a window and a CaiPiao of their own: the shared ones keep
    // what the last real run left in them.
    HistoryWindow recentDraws;
    CaiPiao caiPiao;
    try {
        const std::unique_ptr<SQLite::Database> scratch =
            ScratchDatabase(context.db, issue, choice.zones);
        for (std::size_t first = 0; first < candidates.size(); first += kSliceTickets) {
            const std::size_t count = std::min(kSliceTickets, candidates.size() - first);
            StoreSlice(*scratch, issue, candidates.data() + first, count, context.yield);
            FilterRun run(*scratch, recentDraws, caiPiao, dialogs, context.yield, issue);
            if (!run.Loaded() && run.StopRequested()) result.status = RefilterStatus::Stopped;
            if (!run.Loaded()) return result;
            // As "过滤缩水" runs them: the ticked passes in order, until one keeps nothing.
            for (int n = 1; n <= kConditionCount; ++n) {
                if (!choice.filters.Ticked(n)) continue;
                if (run.RunFilterPass(n) < 1 || run.StopRequested()) break;
            }
            if (run.StopRequested()) {
                result.status = RefilterStatus::Stopped;
                return result;
            }
            if (!run.Finish(true)) {
                if (run.StopRequested()) result.status = RefilterStatus::Stopped;
                return result;
            }
            SQLite::Statement kept(*scratch, "SELECT ID FROM 日志表 ORDER BY ID");
            while (kept.executeStep())
                result.kept.push_back(candidates[first + kept.getColumn(0).getInt64() - 1]);
            context.view.AdvancePhase(static_cast<std::int64_t>(first + count));
        }
    } catch (const SQLite::Exception&) {
        context.dialogs.ShowMessage("重新过滤号码时出错,无法得出过滤后的号码！",
                                    MessageIcon::Error);
        return result;
    }
    result.status = RefilterStatus::Done;
    return result;
}

}  // namespace quorvex
