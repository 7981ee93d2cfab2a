// The condition page's settings: the fifteen conditions' allowed values in 参数表 and the three
// custom zones.
#include <cstdio>
#include <exception>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cli/CommandFailure.h"
#include "cli/CommandTable.h"
#include "cli/NumberList.h"
#include "cli/Output.h"
#include "cli/SharedOptions.h"
#include "cli/WholeNumber.h"
#include "filters/BackTest.h"
#include "filters/ConditionCatalogue.h"
#include "filters/ConditionEdge.h"
#include "filters/ConditionScheme.h"
#include "filters/ConditionStorage.h"
#include "filters/CustomZoneCounts.h"
#include "filters/CustomZoneHistory.h"
#include "filters/CustomZoneMembers.h"
#include "filters/FilterSettings.h"
#include "filters/RangeEntry.h"
#include "model/Numbers.h"
#include "pipeline/KeptShare.h"
#include "seams/Yield.h"
#include "store/DiskFull.h"
#include "store/WriteInProgress.h"

namespace quorvex::cli {
namespace {

// Indexed by zone - 1; these names are also the only values that zone set accepts.
constexpr const char* kZoneNames[kCustomZoneCount] = {"I", "II", "III"};

// One row per condition 1..kConditionCount, with the catalogue's domain and the stored setting,
// printed as JSON or as a table.
int ListConditions(Session& session) {
    Json conditions = Json::array();
    TextTable text({{"条件", Align::Right},
                    {"名称", Align::Left},
                    {"可取值", Align::Left},
                    {"当前设置", Align::Left}});
    for (int n = 1; n <= kConditionCount; ++n) {
        const ConditionEntry& entry = ConditionCatalogue::Entry(n);
        const std::string setting = DescribeCondition(session.Db(), n);
        conditions.push_back({{"n", n},
                              {"name", entry.name},
                              {"domain", {entry.domainLow, entry.domainHigh}},
                              {"setting", setting}});
        text.AddRow({std::to_string(n), entry.name,
                     std::to_string(entry.domainLow) + "-" + std::to_string(entry.domainHigh),
                     setting});
    }
    if (session.JsonOutput())
        PrintJson(std::cout, {{"conditions", conditions}});
    else
        text.Print(std::cout);
    return kExitOk;
}

// The bounds stay text, so ApplyTypedRange reads them the way it reads the window's two boxes; the
// parser has already limited them to whole numbers.
struct RangeArguments {
    int n = 0;
    std::string lower;
    std::string upper;
};

// "修改条件" and "增加条件" with the bounds as typed into the two boxes.
int ApplyRange(Session& session, RangeMode mode, const RangeArguments& range) {
    NoYield yield;
    const RangeOutcome outcome =
        ApplyTypedRange(session.Db(), range.n, range.lower, range.upper, mode, yield);
    // A write already under way is refused with its own message, before any outcome text is built.
    if (outcome == RangeOutcome::WriteInProgress)
        throw CommandFailure(kExitFailed, kWriteInProgressMessage);
    const bool applied = outcome == RangeOutcome::Applied;
    const std::string message = RangeOutcomeMessage(mode, applied);
    // A range that was not applied ends with exit status 1 and the same message the window would
    // show.
    if (!applied) throw CommandFailure(kExitFailed, message);
    const ConditionEntry& entry = ConditionCatalogue::Entry(range.n);
    // Read back after the change, so the output shows what is stored now.
    const std::string setting = DescribeCondition(session.Db(), range.n);
    if (session.JsonOutput()) {
        PrintJson(
            std::cout,
            {{"n", range.n}, {"name", entry.name}, {"setting", setting}, {"message", message}});
    } else {
        std::cout << message << '\n' << entry.tickCaption << setting << '\n';
    }
    return kExitOk;
}

// Two-digit numbers separated by spaces, e.g. {3, 12} gives "03 12"; an empty zone gives an empty
// string.
std::string NumbersText(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) text += (text.empty() ? "" : " ") + TwoDigits(n);
    return text;
}

// JSON maps each zone name to its member list; text prints one line per zone.
void PrintZones(Session& session) {
    if (session.JsonOutput()) {
        Json zones = Json::object();
        for (int zone = 1; zone <= kCustomZoneCount; ++zone)
            zones[kZoneNames[zone - 1]] = CustomZoneMembers(session.zones, zone);
        PrintJson(std::cout, {{"custom_zones", zones}});
        return;
    }
    for (int zone = 1; zone <= kCustomZoneCount; ++zone) {
        std::cout << "自定义区间" << kZoneNames[zone - 1] << "："
                  << NumbersText(CustomZoneMembers(session.zones, zone)) << '\n';
    }
}

int ListZones(Session& session) {
    PrintZones(session);
    return kExitOk;
}

// numbers holds the raw arguments; members is filled from them by the set command's callback
// before the run.
struct ZoneArguments {
    std::string zone;
    std::vector<std::string> numbers;
    std::vector<int> members;  // the numbers, read
};

std::string ZonesUnchanged(const std::string& cause) {
    return "历史记录的自定义区间列未能重新统计,自定义区间和历史记录均未作更改：" + cause;
}

// Prefers the disk-full explanation when DiskFullExplanation gives one, and otherwise uses
// SQLite's own message.
std::string ZonesUnchanged(SQLite::Database& db, const SQLite::Exception& failure) {
    const std::string diskFull = DiskFullExplanation(db, failure);
    return ZonesUnchanged(diskFull.empty() ? failure.what() : diskFull);
}

// The panel's clicks for a whole zone at once, then what the window does with changed zones
// when the history is shown: saves them and counts the history's custom zone columns again,
// the two as one, so they never disagree.
int SetZone(Session& session, const ZoneArguments& arguments) {
    // Finds the zone's index by its name; the IsMember check on the argument keeps the loop within
    // 1..3.
    int zone = 1;
    while (arguments.zone != kZoneNames[zone - 1]) ++zone;
    // Changes session.zones in memory; SaveCustomZonesWithHistory then stores the zones and
    // recounts the history as one step.
    AssignCustomZone(session.zones, zone, arguments.members);
    try {
        NoYield yield;
        SaveCustomZonesWithHistory(session.Db(), session.zones, yield);
    } catch (const CustomZonesNotSaved&) {
        throw CommandFailure(kExitFailed, "自定义区间未能保存,号码特性未作更改!");
    } catch (const SQLite::Exception& failure) {
        throw CommandFailure(kExitFailed, ZonesUnchanged(session.Db(), failure));
    } catch (const std::exception& failure) {
        throw CommandFailure(kExitFailed, ZonesUnchanged(failure.what()));
    }
    // Prints all three zones as they stand after the save.
    PrintZones(session);
    return kExitOk;
}

struct BackTestArguments {
    // Used when --draws is not given.
    int draws = 100;
    ConditionOptions conditions;
};

// Takes a fraction, e.g. 0.456 is printed as "45.6%".
std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100);
    return text;
}

// The pick the window kept for its next start, as the condition page starts with it.
PickPanel KeptPick(SQLite::Database& db) {
    // Stays empty when no session state is stored; the bankers are set after the picks.
    PickPanel pick;
    if (const std::optional<ConditionScheme> kept = LoadSessionState(db)) {
        for (int n : kept->picked) pick.SetState(n, PickState::Picked);
        for (int n : kept->bankers) pick.SetState(n, PickState::Banker);
    }
    return pick;
}

// Carries both ticket counts, both shares, the interval bounds and the verdict text, which the
// text output reduces to the verdict line.
Json EdgeJson(const ConditionEdge& edge) {
    const ShareInterval interval = edge.Interval();
    return {{"pickTickets", edge.pickTickets},
            {"keptTickets", edge.keptTickets},
            {"keptShare", edge.KeptShare()},
            {"passedShare", edge.PassedShare()},
            {"low", interval.low},
            {"high", interval.high},
            {"verdict", EdgeVerdict(edge)}};
}

// "条件回测": the stored settings over the latest draws, each measured as a ticket of its own
// issue; the ticked conditions are the given ones, or as the condition page starts.
int BackTest(Session& session, const BackTestArguments& arguments) {
    // Uses the conditions given as options, or else those the condition page starts with.
    const FilterSettings settings = arguments.conditions.Ticked(session.zones, session.Db());
    const BackTestResult result = RunBackTest(session.Db(), settings, arguments.draws);
    // With no draw to measure there are no shares to report, so the command fails.
    if (result.DrawCount() == 0)
        throw CommandFailure(kExitFailed, "历史记录中没有可以回测的开奖号码！");
    // Counts the kept pick's tickets under the same settings; together with the back test's pass
    // count this forms the edge.
    const KeptShare kept =
        CountKeptShare(session.Db(), KeptPick(session.Db()), settings, session.zones);
    const ConditionEdge edge{kept.keptTickets, kept.pickTickets, result.passedAllTicked,
                             result.DrawCount(), kept.wholeGame};
    Json conditions = Json::array();
    TextTable text({{"条件", Align::Right},
                    {"名称", Align::Left},
                    {"勾选", Align::Left},
                    {"通过期数", Align::Right},
                    {"通过比例", Align::Right}});
    for (int n = 1; n <= kConditionCount; ++n) {
        const ConditionEntry& entry = ConditionCatalogue::Entry(n);
        conditions.push_back({{"n", n},
                              {"name", entry.name},
                              {"ticked", result.Ticked(n)},
                              {"passed", result.Passed(n)},
                              {"share", result.Share(n)}});
        text.AddRow({std::to_string(n), entry.name, result.Ticked(n) ? "是" : "否",
                     std::to_string(result.Passed(n)), Percent(result.Share(n))});
    }
    Json failing = Json::array();
    std::string failingLines;
    // Walks result.draws backwards so the most recent failing draw is listed first, as the heading
    // says.
    for (auto draw = result.draws.rbegin(); draw != result.draws.rend(); ++draw) {
        if (draw->PassesAllTicked()) continue;
        failing.push_back({{"issue", draw->measured.issue}, {"failed", draw->failed}});
        std::string names;
        // Each failed condition is followed by its measured value in brackets, and the entries are
        // joined with 、.
        for (int n : draw->failed)
            names += (names.empty() ? "" : "、") + std::string(ConditionCatalogue::Entry(n).name) +
                     "(" + std::to_string(draw->measured.Value(n)) + ")";
        failingLines += "第" + std::to_string(draw->measured.issue) + "期：" + names + "\n";
    }
    if (session.JsonOutput()) {
        PrintJson(std::cout, {{"draws", result.DrawCount()},
                              {"passedAllTicked", result.passedAllTicked},
                              {"conditions", conditions},
                              {"failing", failing},
                              {"edge", EdgeJson(edge)}});
    } else {
        std::cout << "共回测最近 " << result.DrawCount() << " 期,同时通过全部已勾选条件的有 "
                  << result.passedAllTicked << " 期。\n"
                  << EdgeVerdict(edge) << '\n';
        text.Print(std::cout);
        if (!failingLines.empty()) std::cout << "未通过的开奖号码(最近的在前)：\n" << failingLines;
    }
    return kExitOk;
}

}  // namespace

void AddConditionCommands(CLI::App& app, CommandTable& table) {
    // Shared, so the options and the callback can fill the arguments that the run later reads.
    auto backTest = std::make_shared<BackTestArguments>();
    CLI::App* backTestCommand = table.Add(
        app, "backtest", "How the stored settings would have done on the latest draws (条件回测)",
        [backTest](Session& session) { return BackTest(session, *backTest); });
    backTestCommand->add_option("--draws", backTest->draws, "How many latest draws, default 100")
        ->transform(WholeNumber(1, 100000));
    backTest->conditions.AddTo(*backTestCommand);
    // Parse runs in the subcommand's callback, after CLI11 has read its options and before the run
    // uses the conditions.
    backTestCommand->callback([backTest] { backTest->conditions.Parse(); });

    table.Add(app, "conditions", "List the fifteen filter conditions with their settings",
              ListConditions);

    // The group is added directly, not through the table, so it has no run of its own;
    // require_subcommand(1) demands set or add.
    CLI::App* condition = app.add_subcommand("condition", "Change a condition's allowed values");
    condition->require_subcommand(1);
    const std::pair<const char*, RangeMode> modes[] = {
        {"set", RangeMode::Replace},
        {"add", RangeMode::Add},
    };
    for (const auto& [name, mode] : modes) {
        auto range = std::make_shared<RangeArguments>();
        const std::string description =
            std::string(mode == RangeMode::Replace ? "Allow only LOW..HIGH"
                                                   : "Also allow LOW..HIGH") +
            " (" + RangeButtonCaption(mode) + ")";
        CLI::App* command = table.Add(
            *condition, name, description,
            [range, mode = mode](Session& session) { return ApplyRange(session, mode, *range); },
            FolderUse::Writes);
        command->add_option("n", range->n, "The condition, 1..15 (see conditions)")
            ->required()
            ->transform(WholeNumber(1, kConditionCount));
        // One validator serves both bounds, which are whole numbers from 0 to the int32 maximum.
        const CLI::Validator value = WholeNumber(0, std::numeric_limits<std::int32_t>::max());
        command->add_option("low", range->lower, "The lowest value allowed")
            ->required()
            ->transform(value);
        command->add_option("high", range->upper, "The highest value allowed")
            ->required()
            ->transform(value);
    }

    table.Add(app, "zones", "List the members of the custom zones I, II and III", ListZones);

    CLI::App* zone = app.add_subcommand("zone", "Change a custom zone");
    zone->require_subcommand(1);
    auto members = std::make_shared<ZoneArguments>();
    CLI::App* set = table.Add(
        *zone, "set", "Make the zone hold exactly NUMBERS (none: empty it)",
        [members](Session& session) { return SetZone(session, *members); }, FolderUse::Writes);
    set->add_option("zone", members->zone, "I, II or III")
        ->required()
        ->check(CLI::IsMember({"I", "II", "III"}));
    // expected(0, -1) allows no numbers at all, which empties the zone.
    set->add_option("numbers", members->numbers, "Numbers 1..35, or ranges a-b")->expected(0, -1);
    // The numbers are read once CLI11 has parsed the arguments, so members is filled before
    // SetZone runs.
    set->callback([members] {
        members->members =
            ParseNumberList(members->numbers, kLowestNumber, kHighestNumber, "numbers");
    });
}

}  // namespace quorvex::cli
