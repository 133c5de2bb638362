#include "platform/pixels/pc_mouse.h"

#include <gtest/gtest.h>

#include "platform/pixels/vga_renderer.h"
#include "support/mouse_calls.h"

namespace quorx::pixels {
namespace {

using mousetest::call;
using mousetest::read;
using mousetest::Reading;

TEST(PcMouse, PointerMotionMovesByCellsOfEightVirtualPixels) {
    struct Case {
        ImagePoint pointer;
        int x, y;
    };
    PcMouse mouse;
    call(mouse, 0);
    // The first position only says where the pointer is; then a cell of 9 x 16 image pixels
    // is one of 8 x 8 virtual pixels, reported in whole cells.
    for (const Case c :
         {Case{{100, 100}, 320, 96}, Case{{108, 100}, 320, 96}, Case{{109, 100}, 328, 96},
          Case{{109, 115}, 328, 96}, Case{{109, 116}, 328, 104}, Case{{91, 84}, 312, 88},
          Case{{100, 100}, 320, 96}}) {
        mouse.pointerAt(c.pointer);
        EXPECT_EQ(read(mouse), (Reading{0, c.x, c.y})) << c.pointer.x << "," << c.pointer.y;
    }
}

TEST(PcMouse, SetPositionMovesTheVirtualPositionAndMotionGoesOnFromThere) {
    PcMouse mouse;
    call(mouse, 0);
    mouse.pointerAt({700, 390});
    call(mouse, 4, 320, 96);
    EXPECT_EQ(read(mouse), (Reading{0, 320, 96}));
    mouse.pointerAt({709, 390});  // the pointer itself stays where it was
    EXPECT_EQ(read(mouse), (Reading{0, 328, 96}));
    call(mouse, 4, 17, 23);
    EXPECT_EQ(read(mouse), (Reading{0, 16, 16}));
}

// The game's steering: move, and re-centre when near an edge, turn after turn.
TEST(PcMouse, SteeringGoesOnAfterAnyNumberOfTurns) {
    for (const bool relative : {true, false}) {
        PcMouse mouse;
        call(mouse, 0);
        ImagePoint pointer{360, 200};
        mouse.pointerAt(pointer);
        int moves = 0;
        for (int step = 0; step < 400; ++step) {
            const int before = read(mouse).x;
            if (relative) {
                mouse.pointerMoved(20, 0);
            } else {
                pointer.x = std::min(pointer.x + 20, IMAGE_WIDTH - 1);  // the window's edge
                mouse.pointerAt(pointer);
            }
            const int after = read(mouse).x;
            if (after - before > 10) ++moves;
            if (after > 625) call(mouse, 4, 320, 96);
            if (const auto warp = mouse.takeWarp()) pointer = *warp;  // the front end follows
        }
        EXPECT_GT(moves, 300) << (relative ? "relative" : "absolute");
    }
}

TEST(PcMouse, WarpIsOfferedOnceAfterEachSetPosition) {
    PcMouse mouse;
    EXPECT_FALSE(mouse.takeWarp().has_value());
    call(mouse, 4, 320, 96);
    EXPECT_EQ(mouse.takeWarp(), (ImagePoint{360, 192}));
    EXPECT_FALSE(mouse.takeWarp().has_value());
    // From the warp on the model takes the pointer to be there.
    mouse.pointerAt({369, 192});
    EXPECT_EQ(read(mouse), (Reading{0, 328, 96}));
}

}  // namespace
}  // namespace quorx::pixels
