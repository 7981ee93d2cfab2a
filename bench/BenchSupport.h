#pragma once

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <string>

#include "history/DrawNumbers.h"
#include "model/Numbers.h"
#include "seams/Dialogs.h"

namespace quorvex::bench {

// Eight distinct numbers 1..35, as a draw has them.
inline DrawNumbers RandomDraw(std::mt19937& random) {
    std::array<std::int32_t, kHighestNumber> pool{};
    std::iota(pool.begin(), pool.end(), 1);
    std::shuffle(pool.begin(), pool.end(), random);
    DrawNumbers numbers{};
    std::copy_n(pool.begin(), kDrawNumberCount, numbers.begin());
    return numbers;
}

// Answers every question "no" and counts the messages, so a benchmark can tell a start
// that failed from one that worked.
class CountingDialogs final : public Dialogs {
  public:
    int shown = 0;
    void ShowMessage(const std::string&, MessageIcon, const std::string&) override { ++shown; }
    bool AskYesNo(const std::string&, MessageIcon, const std::string&) override { return false; }
    bool AskOkCancel(const std::string&, MessageIcon, const std::string&) override { return false; }
    std::optional<std::string> PromptText(const std::string&, const std::string&,
                                          const std::string&) override {
        return std::nullopt;
    }
};

// Answers the prompts from a queue, "是" to every question, and lets messages pass,
// keeping the last.
class ScriptedDialogs final : public Dialogs {
  public:
    std::deque<std::string> answers;
    std::string lastShown;
    std::function<void(const std::string&)> onShown;  // told of each message as it shows
    void ShowMessage(const std::string& text, MessageIcon, const std::string&) override {
        lastShown = text;
        if (onShown) onShown(text);
    }
    bool AskYesNo(const std::string&, MessageIcon, const std::string&) override { return true; }
    bool AskOkCancel(const std::string&, MessageIcon, const std::string&) override { return true; }
    std::optional<std::string> PromptText(const std::string&, const std::string&,
                                          const std::string&) override {
        if (answers.empty()) return std::nullopt;
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace quorvex::bench
