/*
 * Checks the conversion of raw event fields, first with an ordinary key event and then with
 * numbers no real event would carry. The second test puts one value in several fields at once,
 * since each has its own range.
 */
#include "platform/web/page_event.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace quorx::web {
namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

PageEvent fromFields(std::array<double, PAGE_EVENT_FIELDS> fields) {
    return pageEventFromFields(fields);
}

TEST(PageEvent, FieldsAsTheLibraryWritesThem) {
    // The last field, 3, is both lock bits together.
    const PageEvent e = fromFields({1, 0x10, 0x439, 1, 2, 4.5, -3.25, 3});
    EXPECT_EQ(e.kind, PageEvent::Kind::KEY_DOWN);
    EXPECT_EQ(e.code, 0x10);
    EXPECT_EQ(e.character, 0x439u);
    EXPECT_TRUE(e.repeat);
    EXPECT_EQ(e.buttons, 2);
    EXPECT_EQ(e.dx, 4.5);
    EXPECT_EQ(e.dy, -3.25);
    EXPECT_TRUE(e.capsLock);
    EXPECT_TRUE(e.numLock);
}

// Numbers no event has are held to their field's range, and what is not finite is 0: no cast
// past an integer's range, and no NaN in the mouse's motion.
TEST(PageEvent, NumbersOutOfRangeAreHeldAndNonFiniteOnesAreNone) {
    struct Case {
        double value;
        int code;
        uint32_t character;
        double motion;
    };
    // 70000.7 shows the ranges side by side: the code is held to 65535, the character is cut to
    // 70000, and the motion keeps its fraction. Infinity gives 0, while the finite 1e300 gives the
    // upper limit.
    for (const Case c :
         {Case{NOT_A_NUMBER, 0, 0, 0}, Case{INFINITE, 0, 0, 0}, Case{-INFINITE, 0, 0, 0},
          Case{1e300, 0xFFFF, 0x10FFFF, 1 << 20}, Case{-1e300, 0, 0, -(1 << 20)},
          Case{-5.5, 0, 0, -5.5}, Case{70000.7, 0xFFFF, 70000, 70000.7}}) {
        const PageEvent e =
            fromFields({3, c.value, c.value, 0, c.value, c.value, c.value, c.value});
        EXPECT_EQ(e.code, c.code) << c.value;
        EXPECT_EQ(e.character, c.character) << c.value;
        EXPECT_EQ(e.dx, c.motion) << c.value;
        EXPECT_EQ(e.dy, c.motion) << c.value;
        EXPECT_TRUE(std::isfinite(e.dx));
    }
    // The kind is an enum, so a NaN must become 0 before the cast.
    EXPECT_EQ(fromFields({NOT_A_NUMBER, 0, 0, 0, 0, 0, 0, 0}).kind, PageEvent::Kind::NONE);
}

}  // namespace
}  // namespace quorx::web
