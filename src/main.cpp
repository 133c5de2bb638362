// Builds the terminal machine and runs the program on it.
#include "menu/main_menu.h"
#include "platform/terminal/terminal_machine.h"
#include "util/program.h"

int main() {
    return quorx::terminal::runInTerminal([](quorx::Machine& machine) {
        quorx::Program program(machine);
        quorx::runProgram(program);
    });
}
