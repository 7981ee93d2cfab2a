#include "cli/NumberList.h"

#include <CLI/Error.hpp>

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <string_view>

namespace quorvex::cli {
namespace {

std::optional<int> Whole(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
    return value;
}

}  // namespace

std::vector<int> ParseNumberList(const std::vector<std::string>& arguments, int low, int high,
                                 const std::string& option) {
    std::set<int> numbers;
    const auto refuse = [&](const std::string& why) { throw CLI::ValidationError(option, why); };
    const auto take = [&](int n) {
        if (n < low || n > high)
            refuse(std::to_string(n) + " is not a number " + std::to_string(low) + ".." +
                   std::to_string(high));
        if (!numbers.insert(n).second) refuse(std::to_string(n) + " is given twice");
    };
    for (const std::string& argument : arguments) {
        std::string_view rest = argument;
        while (true) {
            const std::string_view item = rest.substr(0, rest.find(','));
            const std::size_t dash = item.find('-', 1);
            const std::optional<int> first = Whole(item.substr(0, dash));
            const std::optional<int> last =
                dash == std::string_view::npos ? first : Whole(item.substr(dash + 1));
            if (!first || !last || *last < *first)
                refuse("\"" + std::string(item) + "\" is neither a number nor a range a-b");
            for (int n = *first; n <= *last; ++n) take(n);
            if (item.size() == rest.size()) break;
            rest.remove_prefix(item.size() + 1);
        }
    }
    return {numbers.begin(), numbers.end()};
}

}  // namespace quorvex::cli
