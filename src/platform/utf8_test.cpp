/*
 * Decodes whole strings with decodeUtf8 and compares the characters that come out, for well-formed
 * input and for broken sequences, after which decoding must resume.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorx {
namespace {

std::vector<char32_t> decodeAll(std::string_view text) {
    std::vector<char32_t> out;
    // No step here: each call moves `at` on by at least one byte, broken or not.
    for (std::size_t at = 0; at < text.size();)
        if (auto c = decodeUtf8(text, at)) out.push_back(*c);
    return out;
}

TEST(Utf8, WholeCharactersOfEveryLength) {
    EXPECT_EQ(decodeAll("a\xC3\xA9\xE2\x96\x88\xF0\x9F\x98\x80"),
              (std::vector<char32_t>{U'a', U'é', U'█', U'\U0001F600'}));
}

TEST(Utf8, BrokenSequencesAreNoCharacterAndCostOneByte) {
    struct Case {
        const char* name;
        std::string_view text;
        std::vector<char32_t> chars;
    };
    // Overlong C0 AF would give 2F, below the 80 that two bytes need; its AF is then refused again
    // as a lead.
    for (const Case& c : {
             Case{"cut short", "\xE2\x96", {}},
             Case{"cut short, then a letter", "\xE2\x96z", {U'z'}},
             Case{"lone continuation", "\x80x", {U'x'}},
             Case{"overlong", "\xC0\xAF", {}},
             Case{"surrogate", "\xED\xA0\x80", {}},
             Case{"past U+10FFFF", "\xF4\x90\x80\x80", {}},
             Case{"bad lead", "\xFF\xFEq", {U'q'}},
             Case{"broken in the middle", "\xE2\x28\xA1", {U'('}},
         })
        EXPECT_EQ(decodeAll(c.text), c.chars) << c.name;
}

}  // namespace
}  // namespace quorx
