/*
 * Builds the history messages that need a number filled in. The mostly-refused question reuses the
 * plan's statement, so the question and the refusal give the same counts.
 */
#include "history/HistoryMessages.h"

#include "history/HistoryImport.h"

namespace quorvex {

std::string DrawNotStoredMessage(std::int64_t issue) {
    return "第 " + std::to_string(issue) + " 期没有开奖数据,历史记录未作更改!";
}

std::string MostLinesRefusedQuestion(const HistoryImportPlan& plan) {
    return MostLinesRefusedStatement(plan) + ",确定仍要导入吗？";
}

std::string HistoryExportedMessage(std::size_t draws, const std::filesystem::path& target) {
    return "已导出 " + std::to_string(draws) + " 期开奖数据到“" + target.string() + "”。";
}

}  // namespace quorvex
