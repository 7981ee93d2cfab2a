#include "pipeline/GenerateTickets.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <array>
#include <string>
#include <vector>

#include "pipeline/CheckPickReady.h"
#include "store/DiskFull.h"
#include "store/IdRangeWrite.h"
#include "store/ScopedSavepoint.h"
#include "store/StopCut.h"

namespace quorvex {

namespace {

constexpr int kLastFifthNumber = kHighestNumber - 2;
constexpr const char* kGeneratingCaption = "初始化进行中。。。。。。";
// What a row of 日志表 takes on disk, its share of the pages included (measured on a full pick).
constexpr std::int64_t kBytesPerTicketRow = 40;

std::int32_t IssueRowCount(SQLite::Database& db, IssueNo issue) {
    return db.execAndGet("SELECT COUNT(*) FROM 日志表 WHERE 总期数=" + std::to_string(issue))
        .getInt();
}

// Enumerates the 7-subsets of the pick in lexicographic order, writing those that hold
// every banker, and returns the rows written. Leaves all loops at a stop, which is looked
// at once per five-number prefix, when the progress bar moves too.
class TicketWriter {
  public:
    TicketWriter(PipelineContext& context, IssueNo issue, std::int32_t firstId,
                 std::int32_t rowsBefore)
        : context_(context),
          issue_(issue),
          nextId_(firstId),
          rows_(rowsBefore),
          insert_(context.db,
                  "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,"
                  "过滤标记) VALUES (?,?,?,?,?,?,?,?,?,?,0)") {}

    std::int32_t Write(const std::vector<int>& selected, const std::array<bool, 36>& banker,
                       int bankerCount) {
        const int n = static_cast<int>(selected.size());
        std::array<int, kTicketSize> x{};
        std::array<int, kTicketSize> bankers{};  // bankers among the first i+1 numbers
        auto take = [&](int level, int index) {
            x[level] = selected[index];
            bankers[level] = (level > 0 ? bankers[level - 1] : 0) + (banker[x[level]] ? 1 : 0);
        };
        for (int a = 0; a < n; ++a) {
            take(0, a);
            for (int b = a + 1; b < n; ++b) {
                take(1, b);
                for (int c = b + 1; c < n; ++c) {
                    take(2, c);
                    for (int d = c + 1; d < n; ++d) {
                        take(3, d);
                        for (int e = d + 1; e < n; ++e) {
                            take(4, e);
                            for (int f = e + 1; f < n; ++f) {
                                take(5, f);
                                for (int g = f + 1; g < n; ++g) {
                                    take(6, g);
                                    if (bankers[6] >= bankerCount) Append(x);
                                }
                            }
                            // A fifth number above 33 leaves no room for two more:
                            // such a prefix is no prefix of a ticket and not a point
                            // where the run reports or stops.
                            if (x[4] > kLastFifthNumber) continue;
                            context_.view.SetProgress(rows_);
                            // Also a prefix that held no ticket takes a stop pressed meanwhile.
                            stop_ = context_.yield.Pump() || stop_;
                            if (stop_) return rows_;
                        }
                    }
                }
            }
        }
        return rows_;
    }

    // Whether a stop left the loops before the last ticket.
    bool Stopped() const { return stop_; }

  private:
    void Append(const std::array<int, kTicketSize>& x) {
        stop_ = context_.yield.Pump() || stop_;
        insert_.bind(1, nextId_++);
        insert_.bind(2, ++serial_);
        insert_.bind(3, issue_);
        for (int i = 0; i < kTicketSize; ++i) insert_.bind(4 + i, x[i]);
        insert_.exec();
        insert_.reset();
        ++rows_;
    }

    PipelineContext& context_;
    IssueNo issue_;
    std::int32_t nextId_;
    std::int32_t rows_;
    std::int32_t serial_ = 0;
    bool stop_ = false;
    SQLite::Statement insert_;
};

// The whole run is one transaction, so the count written is the issue's count in the table.
// keptOld: the player had asked to replace the issue's tickets, and a stop kept them.
void ReportStopped(PipelineContext& context, std::int32_t rows, bool keptOld = false) {
    const std::string text = "已停止：初始化选号未完成," +
                             std::string(keptOld ? "未删除任何号码," : "") + "该期余 " +
                             std::to_string(rows) + " 注！";
    context.dialogs.ShowMessage(text, MessageIcon::Information);
    context.view.ShowTip(text, true);
}

}  // namespace

std::int32_t GenerateTickets(PipelineContext& context, IssueNo issue, const PickPanel& pick) {
    if (issue <= 0 || !CheckPickReady(context, pick.TicketCount(), true)) return 0;
    SQLite::Database& db = context.db;
    std::int32_t rowsBefore = 0;
    std::int32_t rows = 0;
    bool stopped = false;
    try {
        // IDs continue from the largest of the whole table before the run, also when older
        // rows of the issue are then deleted.
        const std::int32_t firstId =
            db.execAndGet("SELECT IFNULL(MAX(ID),0)+1 FROM 日志表").getInt();
        rowsBefore = IssueRowCount(db, issue);
        const bool deleteOld = rowsBefore > 0 && context.dialogs.AskYesNo(
                                                     "该期数已有记录存在日志表中!要删除它吗？\r\n"
                                                     "按'是',删除它;按'否'保留它!",
                                                     MessageIcon::Information, "信息提示");
        // A stop pressed up to here (the yield after "是" included) ends the run before it
        // deletes or writes anything.
        if (context.yield.Pump()) {
            ReportStopped(context, rowsBefore, deleteOld);
            return rowsBefore;
        }

        std::vector<int> selected;
        std::array<bool, 36> banker{};
        for (int number : pick.BankerNumbers()) banker[number] = true;
        for (int number = kLowestNumber; number <= kHighestNumber; ++number)
            if (pick.State(number) != PickState::Unpicked) selected.push_back(number);

        // The whole run is one transaction: a failure or a killed process leaves the
        // issue as it was; a stop commits the rows written so far, but one that comes
        // before the first new ticket keeps the old ones, the deletion undone.
        ScopedSavepoint run(db, "generate_tickets");
        if (deleteOld) {
            const StopCutsStatements cut(db);
            context.view.BeginPhase("正在删除该期的旧号码。。。。。。", 0);
            WriteByIdRanges(db, context.yield, "DELETE FROM 日志表",
                            "总期数=" + std::to_string(issue));
            TakeStop(db, context.yield);
            context.view.BeginPhase(kGeneratingCaption, 0);
            context.view.SetProgressMaximum(pick.TicketCount() + 1);
        }
        TicketWriter writer(context, issue, firstId, deleteOld ? 0 : rowsBefore);
        rows = writer.Write(selected, banker, pick.BankerCount());
        stopped = writer.Stopped();
        run.Release();
    } catch (const SQLite::Exception& failure) {
        if (CutByStop(failure)) {
            ReportStopped(context, rowsBefore, true);
            context.view.RefreshTicketGrid(false);
            return rowsBefore;
        }
        context.dialogs.ShowMessage(
            "写入号码时数据库出错,本次初始化已全部撤销,日志表保持原样！" +
                DiskFullLine(db, failure, std::int64_t{pick.TicketCount()} * kBytesPerTicketRow),
            MessageIcon::Error);
        context.view.RefreshTicketGrid(false);
        return rowsBefore;
    }
    if (stopped)
        ReportStopped(context, rows);
    else
        // A stop pressed while the last rows were committed could no longer undo them.
        context.dialogs.ShowMessage(std::string(context.yield.Pump() ? kStopTooLate : "") +
                                        "初始化选号完成!共 " + std::to_string(rows) + " 注！",
                                    MessageIcon::Information);
    context.view.RefreshTicketGrid(false);
    return rows;
}

}  // namespace quorvex
