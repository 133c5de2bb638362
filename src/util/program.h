#pragma once
// Every program-wide record in one place, passed by reference to every operation.
#include <cstdint>

#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/text_console.h"
#include "util/front_end.h"
#include "util/game_state.h"
#include "util/settings.h"
#include "util/text_tables.h"

namespace quorx {

struct Program {
    explicit Program(Machine& m) : machine(m), console(m), mouse(m) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Machine& machine;
    TextConsole console;
    MouseDriver mouse;
    MouseState mouseState;
    Settings settings;
    TextTables tables;
    GameState game;
    int16_t mainMenuCurrent = 1;
    FrontEnd frontEnd = FrontEnd::TERMINAL;  // set by whoever builds the program
};

}  // namespace quorx
