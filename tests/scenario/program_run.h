#pragma once
// Runs the whole program on the fake machine until it ends or its script runs out.
#include <optional>

#include "fake/fake_machine.h"
#include "menu/main_menu.h"
#include "records/program.h"

namespace quorx::scenario {

struct ProgramRun {
    fake::FakeMachine machine;
    Program program{machine};

    // The exit status when the program ended, nothing when the script ran out first (the
    // program is then left where it was: inspect the page).
    std::optional<int> runFor(double fakeSeconds) {
        machine.setTimeLimit(fake::seconds(fakeSeconds));
        try {
            runProgram(program);
        } catch (const fake::ProgramEnded& end) {
            return end.status;
        } catch (const fake::ScriptTimeout&) {
        }
        return std::nullopt;
    }
};

}  // namespace quorx::scenario
