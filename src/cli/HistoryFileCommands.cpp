// History files in and out of the data folder.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "cli/CommandFailure.h"
#include "cli/CommandTable.h"
#include "cli/HistoryWork.h"
#include "cli/Output.h"
#include "cli/StoppableStep.h"
#include "history/DistributionDb.h"
#include "history/HistoryDriver.h"
#include "history/HistoryMessages.h"

namespace quorvex::cli {
namespace {

// The format is dereferenced without a test because the validator on the file option accepts only
// names that HistoryFileFormatOf recognises.
int ExportHistory(Session& session, const std::filesystem::path& file) {
    // The path is made absolute so that the messages and the JSON name the full location.
    const std::filesystem::path target = std::filesystem::absolute(file);
    StoppableStep step(session, "已停止：历史记录没有导出,“" + target.string() + "”保持原样！",
                       "停止请求到达时导出已经完成。");
    HistoryWork work(session, [&step] { step.StopIfRequested(); });
    HistoryExportDone done;
    try {
        done = work.driver.Export(target, *HistoryFileFormatOf(target), step.Interruption());
    } catch (const HistoryExportFailed& failure) {
        throw CommandFailure(kExitFailed, failure.what());
    }
    // Only an unwritten export checks for a stop. A written one keeps its result, and
    // TellIfTooLate deals with a late request.
    if (!done.written) step.StopIfRequested();
    if (session.JsonOutput())
        PrintJson(std::cout, {{"file", target.string()}, {"draws", done.draws}});
    else
        std::cout << HistoryExportedMessage(done.draws, target) << '\n';
    step.TellIfTooLate();
    return kExitOk;
}

// The preview the window shows before an import, as lines of text.
void PrintImportPlan(std::ostream& out, const HistoryImportPlan& plan) {
    // Example output: "新增 3 期,修改 1 期,不变 40 期,跳过 2 行".
    out << "新增 " << plan.newDraws << " 期,修改 " << plan.changedDraws << " 期,不变 "
        << plan.unchangedDraws << " 期,跳过 " << plan.skipped.size() << " 行";
    // The remeasured clause is added only when later draws need their statistics computed again.
    if (plan.remeasuredDraws > 0) out << ",其后 " << plan.remeasuredDraws << " 期的统计将重新计算";
    out << '\n';
    if (!plan.missing.empty())
        out << "导入后缺少" << MissingIssuesText(plan.missing) << "的开奖数据\n";
    for (const SkippedLine& line : plan.skipped)
        out << "第" << line.line << "行：" << line.reason << '\n';
}

Json PlanJson(const HistoryImportPlan& plan) {
    Json skipped = Json::array();
    for (const SkippedLine& line : plan.skipped)
        skipped.push_back({{"line", line.line}, {"reason", line.reason}});
    Json missing = Json::array();
    // Each missing span becomes a two-element array [first, last].
    for (const IssueSpan& span : plan.missing) missing.push_back({span.first, span.last});
    return {{"new", plan.newDraws},
            {"changed", plan.changedDraws},
            {"unchanged", plan.unchangedDraws},
            {"remeasured", plan.remeasuredDraws},
            {"skipped", skipped},
            {"missing", missing},
            {"mostLinesRefused", plan.MostLinesRefused()}};
}

// Ends the command with what stands in the way, the plan's lines beside the reason.
[[noreturn]] void RefuseImport(const Session& session, const HistoryImportPlan& plan,
                               const std::string& reason) {
    // In JSON mode the plan is not printed, and only the reason reaches the caller through
    // CommandFailure.
    if (!session.JsonOutput()) PrintImportPlan(std::cerr, plan);
    throw CommandFailure(kExitFailed, reason);
}

// The window keeps its number distribution in a scratch database it refills at every start;
// an import here refills one of its own, held in memory so that no kill leaves it behind.
class ScratchDistribution {
  public:
    // ":memory:" gives an SQLite database that vanishes with this object. The distribution table
    // is created here so that Import finds it ready.
    ScratchDistribution() : db_(":memory:", SQLite::OPEN_READWRITE) {
        CreateDistributionTable(db_);
    }
    SQLite::Database& db() { return db_; }

  private:
    SQLite::Database db_;
};

struct ImportChoices {
    bool previewOnly = false;
    bool mostLinesRefusedConfirmed = false;  // --yes
};

int ImportHistoryFile(Session& session, const std::filesystem::path& file,
                      const ImportChoices& choices) {
    StoppableStep step(session, "已停止：导入未完成,历史记录未作更改！",
                       "停止请求到达时导入已经完成。");
    HistoryWork work(session);
    HistoryImportPlanning planning = work.driver.PlanImport(file);
    // A refusal from planning ends the command before anything is asked or stored.
    if (!planning.refusal.empty()) throw CommandFailure(kExitFailed, OneLine(planning.refusal));
    HistoryImportPlan& plan = planning.plan;
    const bool previewOnly = choices.previewOnly;
    // A preview of a file with no readable draws still prints its plan; only a real import is
    // refused.
    if (!previewOnly && plan.DrawsRead() == 0)
        RefuseImport(session, plan, "文件中没有一行能读出开奖数据,历史记录未作更改。");
    // The window's question before such an import; --yes is the answer.
    if (choices.mostLinesRefusedConfirmed) work.dialogs.answers.push_back(true);
    // The confirmation is asked only for a real import that changes history. A file of unchanged
    // draws therefore passes without asking and stores nothing.
    if (!previewOnly && plan.ChangesHistory() && !work.driver.ConfirmRefusedLines(plan))
        RefuseImport(
            session, plan,
            MostLinesRefusedStatement(plan) + ",未导入,历史记录未作更改。 (--yes imports it)");
    // This is the last point where a stop leaves history untouched before the import begins.
    step.StopIfRequested();
    HistoryImportResult result;
    if (!previewOnly && plan.ChangesHistory()) {
        // The scratch database is scoped to this block, so it lives only while Import runs.
        ScratchDistribution distribution;
        result = work.driver.Import(distribution.db(), plan, step.StopBetweenDraws());
        if (!result.stored) {
            // A pending stop is reported first, so an interrupted import gives the stopped message
            // rather than result.message.
            step.StopIfRequested();
            throw CommandFailure(kExitFailed, OneLine(result.message));
        }
    }
    if (session.JsonOutput()) {
        Json document = PlanJson(plan);
        document["file"] = file.string();
        // stored is false for previews and for files that have nothing to change.
        document["stored"] = result.stored;
        PrintJson(std::cout, document);
    } else {
        PrintImportPlan(std::cout, plan);
        if (result.stored)
            std::cout << OneLine(result.message) << '\n';
        else if (!previewOnly)
            std::cout << "文件中没有新的或改动的开奖数据,历史记录未作更改。\n";
    }
    // A late stop request is mentioned only when the import actually stored draws.
    if (result.stored) step.TellIfTooLate();
    return kExitOk;
}

}  // namespace

void AddHistoryFileCommands(CLI::App& app, CommandTable& table) {
    auto source = std::make_shared<std::string>();
    auto choices = std::make_shared<ImportChoices>();
    CLI::App* import = table.Add(
        app, "import",
        "Store the draws of FILE (a table: CSV/TSV or .xlsx, by its heading or as issue, seven "
        "numbers, special; or an update text) with their statistics, all or none; bad lines "
        "are listed and skipped",
        [source, choices](Session& session) {
            return ImportHistoryFile(session, *source, *choices);
        },
        [choices] { return choices->previewOnly ? FolderUse::Reads : FolderUse::Writes; });
    import->add_option("file", *source, "The history file to read")->required();
    import->add_flag("--preview", choices->previewOnly,
                     "Only tell how many draws are new, changed, unchanged and skipped");
    import->add_flag("--yes", choices->mostLinesRefusedConfirmed,
                     "Import a file even when more of its lines are refused than read");
    auto file = std::make_shared<std::string>();
    CLI::App* exportHistory =
        table.Add(app, "export-history",
                  "Write the stored draws with their statistics to FILE: .csv (UTF-8) or .xlsx",
                  [file](Session& session) { return ExportHistory(session, *file); });
    exportHistory->add_option("file", *file, "The file to write, ending in .csv or .xlsx")
        ->required()
        ->check(CLI::Validator(
            [](const std::string& name) -> std::string {
                // An empty string tells CLI11 that the name is accepted.
                return HistoryFileFormatOf(name) ? "" : "the file must end in .csv or .xlsx";
            },
            "FILE.csv|FILE.xlsx"));
}

}  // namespace quorvex::cli
