/*
 * Finds the window's shared library near the running binary, loads it and looks up its entries by
 * name. The path of the binary gives the list of places, the constructor loads from the list, and
 * runWindowModule reports a failure or hands the program over. Failures are kept as a line of text
 * in the object, not thrown.
 */
#include "app/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

namespace quorx::app {
namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    // A file in the root gives an empty folder, and the "/" added later makes that right: "/quorx"
    // leads to "/quorx-window.so".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

}  // namespace

std::string runningBinary() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    // readlink adds no null and cuts a long path without a word, so a length that fills the buffer
    // is taken as unknown.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(length));
    return path;
}

std::vector<std::string> windowModulePlaces(const std::string& binary,
                                            const std::string& installedRelative) {
    if (binary.empty()) return {};
    const std::string folder = folderOf(binary);
    std::vector<std::string> places;
    if (!installedRelative.empty())
        places.push_back(folder + "/" + installedRelative + "/" + WINDOW_MODULE);
    places.push_back(folder + "/" + WINDOW_MODULE);
    return places;
}

// QUORX_WINDOW_MODULE_DIR: where an install puts the module, relative to the binary's folder.
WindowModule::WindowModule()
    : WindowModule(windowModulePlaces(runningBinary(), QUORX_WINDOW_MODULE_DIR)) {}

WindowModule::WindowModule(const std::vector<std::string>& places) {
    for (const std::string& place : places) {
        // Only a missing file moves the search on; one that exists but does not load ends it with
        // an error.
        if (!exists(place)) continue;
        // RTLD_NOW resolves the module's functions at once, so a missing one fails here and not in
        // mid-game.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            error_ = std::string("quorx: cannot load the window: ") + dlerror() + "\n";
            return;
        }
        run_ = reinterpret_cast<WindowRun*>(dlsym(module, WINDOW_RUN));
        wake_ = reinterpret_cast<WindowWake*>(dlsym(module, WINDOW_WAKE));
        seat_ = reinterpret_cast<WindowSeat*>(dlsym(module, WINDOW_SEAT));  // may be missing
        if (run_ == nullptr || wake_ == nullptr) {
            // loaded() looks at run_ alone, so it must be cleared even if only the wake entry is
            // missing.
            run_ = nullptr;
            wake_ = nullptr;
            error_ = "quorx: " + place + " is not the game's window\n";
        }
        return;
    }
    error_ = std::string("quorx: the window is not installed (") + WINDOW_MODULE + " not found)\n";
}

int runWindowModule(const std::function<void(Machine&)>& program, std::ostream& err,
                    const std::vector<std::string>& places) {
    const WindowModule module = places.empty() ? WindowModule() : WindowModule(places);
    if (!module.loaded()) {
        err << module.error();
        return 1;
    }
    return module.run(program);
}

}  // namespace quorx::app
