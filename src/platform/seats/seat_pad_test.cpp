/*
 * Checks the seat's way from key to typed text, and the codes that let a seat in. The pad tests
 * give controls to a SeatPad and read what its bound keys typed into the machine's keyboard. The
 * other tests cover which host keys count as controls, and that codes are valid and differ for
 * each byte.
 */
#include "platform/seats/seat_pad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/seats/host_screen.h"
#include "platform/seats/seat_code.h"

namespace quorx::seats {
namespace {

// Empties the keyboard, so each check sees only what was typed since the last one. A '|' ends
// every key: Left then Enter reads "a|\r|".
std::string keys(pc::PcInput& input) {
    std::string out;
    while (input.keyboard().hasKey()) out += input.keyboard().takeKey() + "|";
    return out;
}

struct SeatPadTest : ::testing::Test {
    // The bindings follow keypad order with no middle key, so index 3, Left, types "a".
    SeatPadTest() { input.bindPad(SEAT_PAD, {"q", "w", "e", "a", "d", "z", "x", "c"}); }
    void press(net::SeatControl control) {
        pad.give({control, true}, input);
        pad.give({control, false}, input);
    }
    pc::PcInput input{pc::MouseCellSteps{}};
    SeatPad pad;
};

TEST_F(SeatPadTest, EveryControlActsAsPlayerTwosKeyForIt) {
    pad.setPlaying(true);
    // 0 to 7 are the directions and 8 is Enter, so the expected text also pins the order of
    // SeatControl.
    for (int control = 0; control <= 8; ++control) press(static_cast<net::SeatControl>(control));
    EXPECT_EQ(keys(input), "q|w|e|a|d|z|x|c|\r|");
}

TEST_F(SeatPadTest, AHeldDirectionTypesOnceAndAgainOnlyAfterItsRelease) {
    pad.setPlaying(true);
    pad.give({net::SeatControl::Left, true}, input);
    pad.give({net::SeatControl::Left, true}, input);  // a window's key repeat
    EXPECT_EQ(keys(input), "a|");
    pad.give({net::SeatControl::Up, false}, input);  // not the one held: nothing
    pad.give({net::SeatControl::Left, true}, input);
    // Left still counts as held, since Up's release did not match it; the third press is one more
    // repeat.
    EXPECT_EQ(keys(input), "");
    pad.release(input);
    pad.give({net::SeatControl::Left, true}, input);
    EXPECT_EQ(keys(input), "a|");
}

TEST_F(SeatPadTest, OutsideATwoPlayerMatchTheSeatOnlyWatches) {
    press(net::SeatControl::Up);
    press(net::SeatControl::Enter);
    EXPECT_EQ(keys(input), "");
    EXPECT_EQ(input.events(), 0u);
}

TEST(HostScreenKeys, TheArrowsTheFourDiagonalKeysAndEnterAreControls) {
    struct Case {
        KeyCode key;
        std::optional<net::SeatControl> control;
    };
    for (const Case& c : {
             Case{extendedKey(SCAN_HOME), net::SeatControl::UpLeft},
             Case{extendedKey(SCAN_UP), net::SeatControl::Up},
             Case{extendedKey(SCAN_PGUP), net::SeatControl::UpRight},
             Case{extendedKey(SCAN_LEFT), net::SeatControl::Left},
             Case{extendedKey(SCAN_RIGHT), net::SeatControl::Right},
             Case{extendedKey(SCAN_END), net::SeatControl::DownLeft},
             Case{extendedKey(SCAN_DOWN), net::SeatControl::Down},
             Case{extendedKey(SCAN_PGDN), net::SeatControl::DownRight},
             Case{charKey(KEY_ENTER), net::SeatControl::Enter},
             Case{charKey('w'), std::nullopt},
             Case{charKey(KEY_ESCAPE), std::nullopt},
             Case{extendedKey(SCAN_F1), std::nullopt},
             Case{shiftKey(SHIFT_LEFT), std::nullopt},
         })
        EXPECT_EQ(controlForKey(c.key), c.control) << ::testing::PrintToString(c.key);
}

TEST(SeatCode, ThreeWordsThatEveryByteTellsApart) {
    std::set<std::string> words;
    for (int b = 0; b < 256; ++b) {
        // Only the first byte varies; 0 and 255 try both ends of the byte range in the other
        // places.
        const std::string code = codeFromBytes({static_cast<uint8_t>(b), 0, 255});
        EXPECT_TRUE(net::isValidCode(code)) << code;
        words.insert(code.substr(0, code.find('-')));
    }
    // 256 different first words mean that no two bytes share a word, so that word keeps all 8 bits
    // of its byte.
    EXPECT_EQ(words.size(), 256u);
    const std::string made = makeSeatCode();
    EXPECT_EQ(std::count(made.begin(), made.end(), '-'), CODE_WORDS - 1) << made;
    EXPECT_TRUE(net::isValidCode(made));
}

}  // namespace
}  // namespace quorx::seats
