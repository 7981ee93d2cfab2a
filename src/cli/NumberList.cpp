/*
 * Parses comma-separated numbers and a-b ranges from every argument into one ascending list with
 * no repeats, refusing anything else with CLI::ValidationError.
 */
#include "cli/NumberList.h"

#include <CLI/Error.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string_view>

#include "cli/WholeNumber.h"

namespace quorvex::cli {

std::vector<int> ParseNumberList(const std::vector<std::string>& arguments, int low, int high,
                                 const std::string& option) {
    std::set<int> numbers;
    const auto refuse = [&](const std::string& why) { throw CLI::ValidationError(option, why); };
    for (const std::string& argument : arguments) {
        std::string_view rest = argument;
        while (true) {
            const std::string_view item = rest.substr(0, rest.find(','));
            // The search starts at position 1, so a dash in front is never read as a range
            // separator. For "9-12" the dash is at 1, giving 9 and 12.
            const std::size_t dash = item.find('-', 1);
            const std::optional<std::int64_t> first = ReadWholeNumber(item.substr(0, dash));
            const std::optional<std::int64_t> last =
                dash == std::string_view::npos ? first : ReadWholeNumber(item.substr(dash + 1));
            // A single number makes last equal to first. "12-9" is refused here because last is
            // below first.
            if (!first || !last || *last < *first)
                refuse("“" + std::string(item) + "”既不是整数,也不是范围 a-b(如 1-10)");
            if (*first < low || *last > high)
                refuse("“" + std::string(item) + "”不在" + std::to_string(low) + "到" +
                       std::to_string(high) + "之间");
            // Every number of the range is added; a failed insert means the number came earlier,
            // in this argument or another.
            for (auto n = static_cast<int>(*first); n <= *last; ++n)
                if (!numbers.insert(n).second) refuse(std::to_string(n) + "给出了两次");
            // An item as long as the rest means no comma followed. Otherwise the item and its
            // comma are dropped, so "1,5" yields "1" and then "5".
            if (item.size() == rest.size()) break;
            rest.remove_prefix(item.size() + 1);
        }
    }
    return {numbers.begin(), numbers.end()};
}

}  // namespace quorvex::cli
