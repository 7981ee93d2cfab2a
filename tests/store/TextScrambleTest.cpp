#include "store/TextScramble.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace quorvex {
namespace {

// Eight characters but sixteen bytes: the guard is counted in characters.
constexpr const char* kEightCharacterGuard = "保护文本abcd";

TEST(TextScrambleTest, ScramblesAndUnscramblesKnownText) {
    EXPECT_EQ(TextScramble("abc", 1, ""), "hgf");
    EXPECT_EQ(TextScramble("hgf", 0, "12345678"), "abc");
    EXPECT_EQ(TextScramble("hgf", 0, kEightCharacterGuard), "abc");
}

TEST(TextScrambleTest, RoundTripsEveryKindOfText) {
    const std::string texts[] = {
        "",
        "abc",
        "文件已损坏无法加载,即将退出！",
        " - 35选7彩票分析专家",
        "Quorvex 已经在运行中,不能同时运行两个程序!",
        "\x7F\xC2\x80\xF0\x9F\x8E\xB0",  // code points at the edges of the 1-, 2- and 4-byte forms
    };
    for (const std::string& text : texts) {
        const std::string scrambled = TextScramble(text, -1, "");
        if (!text.empty()) {
            EXPECT_NE(scrambled, text);
        }
        EXPECT_EQ(TextScramble(scrambled, 0, kEightCharacterGuard), text) << text;
    }
}

TEST(TextScrambleTest, UnscramblingNeedsAGuardOfExactlyEightCharacters) {
    for (const char* guard : {"1234567", "123456789", "", "保护文本abc", "保护文本abcde"}) {
        EXPECT_EQ(TextScramble("hgf", 0, guard), "") << guard;
        EXPECT_EQ(TextScramble("\xFF not UTF-8", 0, guard), "") << guard;
    }
}

TEST(TextScrambleTest, ShiftsThatLeaveTheValidCodePointsOverflow) {
    struct Case {
        const char* text;
        std::int16_t flag;
    };
    const Case cases[] = {
        {"\xF4\x8F\xBF\xBE", 1},  // U+10FFFE + 5 is past the last code point
        {"\xF4\x8F\xBF\xBB", 1},  // U+10FFFB + 5 is the first value past it
        {"a\x04", 0},             // U+0004 - 5 is below zero
        {"\xED\x9F\xBB", 1},      // U+D7FB + 5 lands on the first surrogate
        {"\xEE\x80\x84", 0},      // U+E004 - 5 lands on the last surrogate
    };
    for (const Case& c : cases) {
        EXPECT_THROW(TextScramble(c.text, c.flag, "12345678"), std::overflow_error) << c.text;
    }
    EXPECT_EQ(TextScramble("\xF4\x8F\xBF\xBA", 1, ""), "\xF4\x8F\xBF\xBF");  // U+10FFFA -> U+10FFFF
}

TEST(TextScrambleTest, RefusesTextThatIsNotUtf8) {
    const char* texts[] = {
        "\xFF",              // never a UTF-8 byte
        "ab\xE6\x96",        // cut-off sequence
        "\xC0\xAF",          // overlong '/'
        "\xED\xA0\x80",      // encoded surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xE6\x96\x41",      // continuation byte missing
    };
    for (const char* text : texts) {
        EXPECT_THROW(TextScramble(text, 1, ""), std::invalid_argument) << text;
        EXPECT_THROW(TextScramble(text, 0, "12345678"), std::invalid_argument) << text;
    }
}

}  // namespace
}  // namespace quorvex
