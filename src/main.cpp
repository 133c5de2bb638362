// Reads the command line, chooses the front end (the terminal, or a window where it was built
// with one), builds its host under the PC machine and runs the program on it, telling it
// which front end it is in.
#include <cstdlib>
#include <iostream>

#include "app/command_line.h"
#include "app/front_end_choice.h"
#include "menu/main_menu.h"
#include "platform/terminal/terminal_host.h"
#include "platform/terminal/tty.h"
#include "records/program.h"
#ifdef QUORX_WITH_WINDOW
#include "platform/window/window_host.h"
#endif

namespace {

void play(quorx::Machine& machine, quorx::FrontEnd frontEnd) {
    quorx::Program program(machine);
    program.frontEnd = frontEnd;
    quorx::runProgram(program);
}

int playInWindow() {
#ifdef QUORX_WITH_WINDOW
    return quorx::window::runInWindow(
        [](quorx::Machine& machine) { play(machine, quorx::FrontEnd::WINDOW); });
#else
    std::cerr << "quorx: this build has no window (it was built without SDL2)\n";
    return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const quorx::app::Options options = quorx::app::parseCommandLine(argc, argv);
    if (options.action != quorx::app::Action::PLAY) {
        return quorx::app::answer(options, std::cout, std::cerr);
    }
    const bool onTerminal = quorx::terminal::Tty(0, 1).isTerminal();
#ifdef QUORX_WITH_WINDOW
    const bool displayThere =
        quorx::app::displayNamed(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
#else
    const bool displayThere = false;  // no window to open on it
#endif
    if (quorx::app::chooseFrontEnd(options.frontEnd, onTerminal, displayThere) ==
        quorx::app::Shown::WINDOW) {
        return playInWindow();
    }
    return quorx::terminal::runInTerminal(
        [](quorx::Machine& machine) { play(machine, quorx::FrontEnd::TERMINAL); });
}
