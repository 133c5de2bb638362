/*
 * Checks the key tables from outside, through hidToPcScan alone. One test compares chosen usages
 * with the keys they must give, and the other runs through a whole range to count keys reached
 * twice. The main table is read by position, so an entry lost or added would shift those after it;
 * cases spread along its length show such a shift.
 */
#include "platform/window/hid_keys.h"

#include <gtest/gtest.h>

#include <set>

namespace quorx::window {
namespace {

using namespace pc;

TEST(HidKeys, UsagesToPcKeys) {
    struct Case {
        uint32_t usage;
        PcKey key;
    };
    // The last five cases have no key: 0 and 72 are empty entries within the main table, 104 lies
    // between the two tables, 232 is one past the modifiers and 512 is far beyond both.
    for (const Case c : {Case{4, PC_A},
                         Case{20, PC_Q},
                         Case{29, PC_Z},
                         Case{30, PC_DIGIT_1},
                         Case{39, PC_DIGIT_0},
                         Case{40, PC_ENTER},
                         Case{41, PC_ESCAPE},
                         Case{42, PC_BACKSPACE},
                         Case{43, PC_TAB},
                         Case{44, PC_SPACE},
                         Case{45, PC_MINUS},
                         Case{57, PC_CAPS_LOCK},
                         Case{58, PC_F1},
                         Case{67, PC_F10},
                         Case{68, PC_F11},
                         Case{69, PC_F12},
                         Case{73, PC_INSERT},
                         Case{74, PC_HOME},
                         Case{75, PC_PAGE_UP},
                         Case{76, PC_DELETE},
                         Case{77, PC_END},
                         Case{78, PC_PAGE_DOWN},
                         Case{79, PC_RIGHT},
                         Case{80, PC_LEFT},
                         Case{81, PC_DOWN},
                         Case{82, PC_UP},
                         Case{83, PC_NUM_LOCK},
                         Case{84, PC_KEYPAD_SLASH},
                         Case{86, PC_KEYPAD_MINUS},
                         Case{88, PC_KEYPAD_ENTER},
                         Case{89, 0x4F},
                         Case{96, 0x48},
                         Case{98, 0x52},
                         Case{99, PC_KEYPAD_DOT},
                         Case{100, PC_BACKSLASH_102},
                         Case{224, PC_LEFT_CTRL},
                         Case{225, PC_LEFT_SHIFT},
                         Case{226, PC_LEFT_ALT},
                         Case{228, PC_RIGHT_CTRL},
                         Case{229, PC_RIGHT_SHIFT},
                         Case{230, PC_RIGHT_ALT},
                         Case{0, PC_NONE},
                         Case{72, PC_NONE},
                         Case{104, PC_NONE},
                         Case{232, PC_NONE},
                         Case{512, PC_NONE}}) {
        // The usage is printed because a failure in any case reports this same line.
        EXPECT_EQ(hidToPcScan(c.usage), c.key) << c.usage;
    }
}

TEST(HidKeys, NoTwoUsagesShareAKeyButTheTwoBackslashes) {
    std::set<PcKey> seen;
    int shared = 0;
    // The range takes in both tables, the gap between them and the usages after the modifiers.
    for (uint32_t usage = 0; usage < 256; ++usage) {
        const PcKey key = hidToPcScan(usage);
        // PC_NONE is left out since many usages share it. Keys that differ only in the extended
        // bit, such as Enter and keypad Enter, count as two.
        if (key != PC_NONE && !seen.insert(key).second) ++shared;
    }
    EXPECT_EQ(shared, 1);  // 49 (\) and 50 (the non-US #) are the same key of the PC
}

}  // namespace
}  // namespace quorx::window
