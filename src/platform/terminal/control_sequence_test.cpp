/*
 * Feeds bodies to parseControlSequence and reads the results back through value(). The fallback
 * passed is mostly -1, which no parsed number can equal, so an absent part cannot pass for a real
 * one. Further cases cover empty slots, the bytes around the parameters, rejected forms and the
 * limits.
 */
#include "platform/terminal/control_sequence.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quorx::terminal {
namespace {

// Views the characters as bytes without copying, so the body has to outlive only the call: the
// result holds numbers and single characters, no view.
std::optional<ControlSequence> parse(std::string_view body, char final = 'u') {
    return parseControlSequence('[', {reinterpret_cast<const uint8_t*>(body.data()), body.size()},
                                final);
}

TEST(ControlSequence, ParametersAndParts) {
    const auto seq = parse("97:65:97;6:2");
    ASSERT_TRUE(seq);
    EXPECT_EQ(seq->count, 2);
    EXPECT_EQ(seq->value(0, 0, -1), 97);
    EXPECT_EQ(seq->value(0, 1, -1), 65);
    EXPECT_EQ(seq->value(0, 2, -1), 97);
    EXPECT_EQ(seq->value(1, 0, -1), 6);
    EXPECT_EQ(seq->value(1, 1, -1), 2);
    EXPECT_EQ(seq->value(2, 0, -1), -1);
    EXPECT_EQ(seq->final, 'u');
}

TEST(ControlSequence, EmptyPartsAndParametersTakeTheFallback) {
    const auto seq = parse("1089::97;;3");
    ASSERT_TRUE(seq);
    EXPECT_EQ(seq->count, 3);
    EXPECT_EQ(seq->value(0, 1, 0), 0);
    EXPECT_EQ(seq->value(0, 2, 0), 97);
    // The parameter between the two semicolons is counted but holds no digit, so value() returns
    // the fallback 1.
    EXPECT_EQ(seq->value(1, 0, 1), 1);
    EXPECT_EQ(seq->value(2, 0, 1), 3);
    EXPECT_EQ(parse("")->count, 0);
}

TEST(ControlSequence, PrefixAndIntermediate) {
    const auto mouse = parse("<35;10;4", 'M');
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->prefix, '<');
    EXPECT_EQ(mouse->value(2, 0, -1), 4);
    const auto report = parse("?2026;2$", 'y');
    ASSERT_TRUE(report);
    EXPECT_EQ(report->prefix, '?');
    EXPECT_EQ(report->intermediate, '$');
}

TEST(ControlSequence, BrokenForms) {
    EXPECT_FALSE(parse("1?2"));  // a prefix after a parameter
    EXPECT_FALSE(parse("1$2"));  // a parameter after the intermediate
    // The space is itself an intermediate (0x20), so the '$' after it is the second.
    EXPECT_FALSE(parse("1 $"));  // two intermediates
    EXPECT_FALSE(parse("??1"));
}

TEST(ControlSequence, HugeValuesSaturateAndExtraParametersAreIgnored) {
    const auto seq = parse("99999999999999999999;1;2;3;4;5;6;7;8;9;10");
    ASSERT_TRUE(seq);
    EXPECT_EQ(seq->value(0, 0, -1), ControlSequence::MAX_VALUE);
    EXPECT_EQ(seq->count, ControlSequence::MAX_PARAMETERS);
    // The huge number is parameter 0, so index 7, the last one stored, holds 7; 8, 9 and 10 are
    // dropped.
    EXPECT_EQ(seq->value(7, 0, -1), 7);
    const auto parts = parse("1:2:3:4:5");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->value(0, 2, -1), 3);
}

}  // namespace
}  // namespace quorx::terminal
