// Reads the command line, then builds the terminal machine and runs the program on it.
#include <iostream>

#include "app/command_line.h"
#include "menu/main_menu.h"
#include "platform/terminal/terminal_machine.h"
#include "util/program.h"

int main(int argc, char** argv) {
    const quorx::app::Options options = quorx::app::parseCommandLine(argc, argv);
    if (options.action != quorx::app::Action::PLAY) {
        return quorx::app::answer(options, std::cout, std::cerr);
    }
    return quorx::terminal::runInTerminal([](quorx::Machine& machine) {
        quorx::Program program(machine);
        quorx::runProgram(program);
    });
}
