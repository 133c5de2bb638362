#pragma once
// Every program-wide record in one place, passed by reference to every operation.
#include <cstdint>

#include "platform/machine.h"
#include "records/front_end.h"
#include "records/game_state.h"
#include "records/settings.h"
#include "records/text_tables.h"
#include "services/mouse_driver.h"
#include "services/text_console.h"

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
