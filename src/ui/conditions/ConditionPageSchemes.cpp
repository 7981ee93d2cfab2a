// The condition page's kept settings: the state between runs and the named sets of the row
// "方案".
#include <exception>
#include <optional>
#include <string>

#include <QComboBox>
#include "filters/ConditionScheme.h"
#include "pipeline/PickPanel.h"
#include "store/LongStep.h"
#include "store/WriteInProgress.h"
#include "ui/WindowStep.h"
#include "ui/conditions/ConditionEditor.h"
#include "ui/conditions/ConditionPage.h"
#include "ui/conditions/CustomZonePanel.h"
#include "ui/conditions/NumberPickPanel.h"
#include "ui/conditions/SchemeBar.h"
#include "ui/frmMain.h"

namespace quorvex {
namespace {

constexpr const char* kNoSchemeNameMessage = "请先输入方案名称！";
constexpr const char* kSchemeFailedMessage = "方案操作失败,无法读写数据库！";
constexpr const char* kSchemeLoadRefusedMessage = "载入方案失败,条件没有改变！";

std::string Quoted(const std::string& name) {
    return "方案“" + name + "”";
}

}  // namespace

// Reapplies the last kept state at start: each picked number is set on the window's PickPanel,
// then each banker, and the pick frame and the editor's ticks and wheel are redrawn from it. An
// exception from the load, or no kept state, leaves the page as it was.
void ConditionPage::RestoreSessionState() {
    std::optional<ConditionScheme> state;
    try {
        state = LoadSessionState(*window_.Connections().main);
    } catch (const std::exception&) {
        // A start without the last state begins afresh, as the first start does.
    }
    if (!state) return;
    PickPanel& pick = window_.Pick();
    for (int n : state->picked) pick.SetState(n, PickState::Picked);
    for (int n : state->bankers) pick.SetState(n, PickState::Banker);
    pick_->ShowPick();
    editor_->ShowTicksAndWheel(state->ticked, state->wheel);
}

// Collects the four parts that KeepSessionState compares and saves: the ticked conditions and
// wheel from the window's filters, and the picked and banker numbers from its PickPanel.
ConditionScheme ConditionPage::SessionState() {
    ConditionScheme state;
    state.ticked = window_.Filters().ticked;
    state.wheel = window_.Filters().wheel;
    state.picked = window_.Pick().PickedNumbers();
    state.bankers = window_.Pick().BankerNumbers();
    return state;
}

// Keeps the state for the next start. Being noexcept, it swallows every failure, and it writes
// nothing when there is no main connection.
void ConditionPage::KeepSessionState() noexcept {
    SQLite::Database* db = window_.Connections().main.get();
    if (!db) return;
    ConditionScheme state = SessionState();
    // A session that changed nothing leaves the database as it was.
    if (state == startState_) return;
    try {
        // A save now would join the transaction of a step still writing.
        if (WriteInProgress(*db)) return;
        // Stored equal states are not written again.
        SaveSessionState(*db, state);
    } catch (...) {
        // The caller goes on; the next start begins with the state kept before.
    }
}

// Fills the scheme name list from the main database. If reading throws, the list is shown empty
// instead of the error reaching the caller.
void ConditionPage::ShowSchemeNames() {
    try {
        editor_->Schemes()->ShowNames(SchemeNames(*window_.Connections().main));
    } catch (const std::exception&) {
        editor_->Schemes()->ShowNames({});
    }
}

// Returns the name typed in the scheme bar, or tells the user to type one and returns nullopt. The
// save, load and delete actions each stop on nullopt.
std::optional<std::string> ConditionPage::TypedSchemeName() {
    const std::string name = editor_->Schemes()->Name();
    if (!name.empty()) return name;
    window_.DialogBoxes().ShowMessage(kNoSchemeNameMessage, MessageIcon::Information);
    return std::nullopt;
}

// Saves the current conditions under the typed name inside a LongStep, which does not start while
// another write is in progress. An existing scheme of that name is replaced only after a yes; a no
// returns without saving. A database exception shows the failure message and skips the name
// refresh.
void ConditionPage::SaveNamedScheme() {
    const std::optional<std::string> typed = TypedSchemeName();
    if (!typed) return;
    const std::string& name = *typed;
    Dialogs& dialogs = window_.DialogBoxes();
    SQLite::Database& db = *window_.Connections().main;
    WindowStep host(window_.EventLoopYield());
    const LongStep step(db, window_.EventLoopYield(), host, dialogs,
                        {.refusal = kWriteInProgressMessage}, StatementPumping::ByTheStep);
    if (!step.Started()) return;
    try {
        // LoadScheme serves here only as a test of whether the name already exists.
        if (LoadScheme(db, name) &&
            !dialogs.AskYesNo(Quoted(name) + "已存在,要用现在的条件替换它吗？"))
            return;
        SaveScheme(db, name, CurrentScheme(db, window_.Filters(), window_.Zones()));
    } catch (const std::exception&) {
        dialogs.ShowMessage(kSchemeFailedMessage, MessageIcon::Error);
        return;
    }
    ShowSchemeNames();
    dialogs.ShowMessage(Quoted(name) + "保存完成！", MessageIcon::Information);
}

// Loads the typed scheme in stages. First it is read with no step open, where a failure or an
// unknown name only shows a message. Then its ranges are applied inside a LongStep, and any
// outcome but Applied stops before the page changes. Only then are its zones, ticks, wheel and
// bounds shown.
void ConditionPage::LoadNamedScheme() {
    const std::optional<std::string> typed = TypedSchemeName();
    if (!typed) return;
    const std::string& name = *typed;
    Dialogs& dialogs = window_.DialogBoxes();
    SQLite::Database& db = *window_.Connections().main;
    std::optional<ConditionScheme> scheme;
    try {
        scheme = LoadScheme(db, name);
    } catch (const std::exception&) {
        dialogs.ShowMessage(kSchemeFailedMessage, MessageIcon::Error);
        return;
    }
    if (!scheme) {
        dialogs.ShowMessage("没有名为“" + name + "”的方案！", MessageIcon::Information);
        return;
    }
    {
        WindowStep host(window_.EventLoopYield());
        const LongStep step(db, window_.EventLoopYield(), host, dialogs,
                            {.refusal = kWriteInProgressMessage}, StatementPumping::ByTheStep);
        if (!step.Started()) return;
        if (ApplySchemeRanges(db, *scheme, window_.EventLoopYield()) != RangeOutcome::Applied) {
            dialogs.ShowMessage(kSchemeLoadRefusedMessage, MessageIcon::Error);
            return;
        }
    }
    // A scheme without custom zones leaves the window's custom letters untouched. One with them
    // overwrites the letter of every number (entry n - 1 for number n) and then repaints the zone
    // frame.
    if (scheme->customZones) {
        for (int n = kLowestNumber; n <= kHighestNumber; ++n)
            window_.Zones()(n, NumberZones::kCustomZone) = (*scheme->customZones)[n - 1];
        zones_->PaintFromZones();
        RefreshCustomZoneState();
    }
    editor_->ShowTicksAndWheel(scheme->ticked, scheme->wheel);
    // Allowed bounds are optional too; the bounds already shown stay when the scheme has none.
    if (scheme->allowed) editor_->ShowAllowedBounds(*scheme->allowed);
    try {
        editor_->DescribeAllConditions();
    } catch (const std::exception&) {
        // The setting is stored; the lines catch up at the next change or start.
    }
    RefreshPreview();
    dialogs.ShowMessage(Quoted(name) + "载入完成！", MessageIcon::Information);
}

// Deletes the typed scheme after an OK. The name box is cleared and the list reread whether or not
// anything was deleted, and a false result reports the same no-such-scheme message that loading
// gives.
void ConditionPage::DeleteNamedScheme() {
    const std::optional<std::string> typed = TypedSchemeName();
    if (!typed) return;
    const std::string& name = *typed;
    Dialogs& dialogs = window_.DialogBoxes();
    if (!dialogs.AskOkCancel("确认要删除" + Quoted(name) + "吗？")) return;
    bool deleted = false;
    try {
        deleted = DeleteScheme(*window_.Connections().main, name);
    } catch (const std::exception&) {
        dialogs.ShowMessage(kSchemeFailedMessage, MessageIcon::Error);
        return;
    }
    editor_->Schemes()->NameBox()->setCurrentText({});
    ShowSchemeNames();
    dialogs.ShowMessage(deleted ? Quoted(name) + "已删除！" : "没有名为“" + name + "”的方案！",
                        MessageIcon::Information);
}

}  // namespace quorvex
