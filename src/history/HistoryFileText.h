#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvex {

// A file that is no draw history, or cannot be read as one; what() is a sentence for the
// player. Nothing was read from it.
class HistoryFileRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The text of a history file's bytes in UTF-8: UTF-8 with or without a byte order mark, or
// UTF-16 (either byte order) with its byte order mark. Throws HistoryFileRefused for a file
// with no text in it, one with bytes no text holds (a program, a picture, any binary), and
// one in another encoding (GBK, UTF-16 without its mark), whose digits would only be guessed.
std::string DecodeHistoryFileText(std::string_view bytes);

}  // namespace quorvex
