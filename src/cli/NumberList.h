#pragma once

#include <string>
#include <vector>

namespace quorvex::cli {

// Numbers as the command line gives them: each argument a number or a range "a-b", or several
// of them separated by commas ("1,5,9-12"), each number whole and decimal. Returns them
// ascending. Throws CLI::ValidationError, naming option, for anything else, a number outside
// low..high, or a number given twice.
std::vector<int> ParseNumberList(const std::vector<std::string>& arguments, int low, int high,
                                 const std::string& option);

}  // namespace quorvex::cli
