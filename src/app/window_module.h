#pragma once
// The window front end is a module of its own, loaded only when a window is to open: SDL2 and
// the fifty libraries it brings are then mapped for the window alone, and a run in the terminal
// (or one that only answers --version) starts as lean as the game. The module exports one
// entry, which runs the program in the window as the terminal's host runs it in the terminal.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace quorx::app {

// The module's one entry: opens the window, runs the program in it and returns the exit status.
using WindowEntry = int(const std::function<void(Machine&)>& program);
constexpr const char* WINDOW_ENTRY = "quorx_run_in_window";
constexpr const char* WINDOW_MODULE = "quorx-window.so";

// Where the module may lie, in the order it is looked for: where an install puts it,
// `installedRelative` to the binary's folder (as configured), then beside the binary (a build
// tree). `binary` is the binary's own path; none when it is not known.
std::vector<std::string> windowModulePlaces(const std::string& binary,
                                            const std::string& installedRelative);

// The path of the running binary (/proc/self/exe); empty when it cannot be read.
std::string runningBinary();

// Loads the module from the first of `places` that exists and runs the program through it.
// A module that is not there or cannot be loaded gives one line on `err` and 1.
int runWindowModule(const std::vector<std::string>& places,
                    const std::function<void(Machine&)>& program, std::ostream& err);

}  // namespace quorx::app
