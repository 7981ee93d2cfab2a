/*
 * Builds the messages that the ticket page's steps show the player. Each function joins the
 * header's fixed text pieces with numbers written in decimal. Nothing is stored between calls.
 */
#include "pipeline/DriverTexts.h"

#include <algorithm>

#include "pipeline/StepRequests.h"

namespace quorvex::driver_texts {
namespace {

std::string Num(std::int64_t value) {
    return std::to_string(value);
}

// Appends one full-width exclamation mark per count. A count of zero or less returns the text
// unchanged.
std::string Exclaimed(const std::string& text, int marks) {
    std::string exclaimed = text;
    for (int i = 0; i < marks; ++i) exclaimed += "！";
    return exclaimed;
}

}  // namespace

std::string StoppedText(const std::string& what, std::int32_t left, const std::string& detail) {
    return "已停止：" + what + ",该期余 " + Num(left) + " 注" + detail + "！";
}

std::string PassLine(const std::string& condition, bool cut, std::int32_t left) {
    // A pass that was cut short gets only the stopped text and no count. A finished pass gets the
    // done text followed by the tickets left; for example, 120 left gives name + kPassDone + "120
    // 注！".
    return condition + (cut ? std::string(kPassStopped) : kPassDone + Num(left) + " 注！");
}

std::string WheelNextText(int N) {
    return kWheelNext + Num(N) + " 型缩水...";
}

std::string WheelDoneText(int N, std::int32_t kept) {
    return "保 " + Num(N) + " 型缩水完成！缩水后余： " + Num(kept) + " 注。  ";
}

std::string PickedText(std::int32_t picked) {
    return "一共为您精心挑选了 " + Num(picked) + " 注号码！";
}

std::string CheckMessage(const BestResult& best, const PrizeTable& prizes) {
    const int drawn = best.Drawn();
    // Praise starts at five drawn numbers and gains one mark for each number above four. Four or
    // fewer gives no praise; six gives "恭喜您" followed by two marks.
    const std::string praise = drawn <= 4 ? "" : Exclaimed("恭喜您", drawn - 4);
    std::string text = "开奖核对完成！" + praise + "最好成绩为：" + MatchedText(best) + "！";
    // The level name always gets at least one mark, even at four or fewer drawn numbers. Five
    // drawn numbers gives one mark, six gives two.
    if (best.level) text += Exclaimed(prizes.Levels()[*best.level].name, std::max(1, drawn - 4));
    return text;
}

std::string PrizesText(const std::string& fault, const std::string& counts, std::int32_t tickets) {
    // A non-empty fault comes first, on its own line, ahead of the statistics.
    return (fault.empty() ? "" : fault + kCrLf) + "中奖统计(共 " + Num(tickets) + " 注)：" +
           counts + "。";
}

std::string RangeCheckedText(bool stopped, std::int64_t draws, const std::string& total) {
    const std::string head = stopped ? "已停止：多期核对未完成,已核对 " : "多期核对完成！共核对 ";
    return head + Num(draws) + " 期,合计：" + total + "。(每一期的结果请看右边的操作提示栏)";
}

std::string ExportFailedText(const std::string& file, const std::string& shortage) {
    // The disk-space note follows a blank line, and only when there is a shortage to report.
    return "无法正常导出数据！文件未能写入：" + file +
           (shortage.empty() ? "" : std::string(kCrLf) + kCrLf + shortage);
}

std::string BadBudgetText(const std::string& answer) {
    return "“" + answer + "”不是可用的时间！请输入1到" + Num(kLongestBudgetSeconds) +
           "之间的秒数,例如 " + Num(kDefaultBudgetSeconds) + "。";
}

std::string BadRangeText(const std::string& answer) {
    return "“" + answer + "”不是期号范围！请输入两个期号,例如 2024001-2024050。";
}

std::string DamagedRowsText(std::optional<IssueNo> issue, std::int64_t damaged) {
    // Without an issue, the question speaks of the log table as a whole instead of a single issue.
    const std::string where = issue ? "第" + Num(*issue) + "期" : std::string("日志表中");
    return where + "有 " + Num(damaged) +
           " 注号码已损坏(不是1到35之间从小到大的七个号码,或过滤标记为空),不能当作号码处理。\r\n"
           "要删除这些损坏的号码后继续吗？按'否'不做任何改动。";
}

}  // namespace quorvex::driver_texts
