/*
 * Rewrites window wording into command-line wording by replacing each window phrase in kWords with
 * its command-line text, taking the pairs in table order. Every occurrence is replaced, and the
 * search resumes after the inserted text.
 */
#include "cli/CommandLineWords.h"

#include <string_view>
#include <utility>

namespace quorvex::cli {
namespace {

// The window's words, then the command line's.
constexpr std::pair<std::string_view, std::string_view> kWords[] = {
    {"请先'初始化'然后'过滤缩水'再试.", "请先用 generate 生成号码,再用 filter 过滤缩水."},
    {"请先'初始化'！", "请先用 generate 生成号码！"},
    {"(请先选择保四、保五或保六型,再'过滤缩水')", "(请先用 filter --wheel 4、5 或 6 过滤缩水)"},
    {"重新'过滤缩水'后再试", "用 filter 重新过滤缩水后再试"},
    {"请先选取号码(在'过滤条件'中)", "请用 --pick 和 --bankers 给出至少 7 个号码"},
    {"请在'历史数据'页的表格中右击该期,选择'删除该期开奖数据...'将其删除。",
     "请用 remove-draw 加上该期的期号将其删除。"},
};

}  // namespace

std::string CommandLineWords(std::string text) {
    for (const auto& [window, commandLine] : kWords) {
        for (std::size_t at = text.find(window); at != std::string::npos;
             at = text.find(window, at + commandLine.size()))
            text.replace(at, window.size(), commandLine);
    }
    return text;
}

}  // namespace quorvex::cli
