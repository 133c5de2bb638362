#include "app/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

namespace quorx::app {
namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

}  // namespace

std::string runningBinary() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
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

int runWindowModule(const std::vector<std::string>& places,
                    const std::function<void(Machine&)>& program, std::ostream& err) {
    for (const std::string& place : places) {
        if (!exists(place)) continue;
        // Kept loaded to the end: the window's libraries may still run at exit.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            err << "quorx: cannot load the window: " << dlerror() << "\n";
            return 1;
        }
        auto* entry = reinterpret_cast<WindowEntry*>(dlsym(module, WINDOW_ENTRY));
        if (entry == nullptr) {
            err << "quorx: " << place << " is not the game's window\n";
            return 1;
        }
        return entry(program);
    }
    err << "quorx: the window is not installed (" << WINDOW_MODULE << " not found)\n";
    return 1;
}

}  // namespace quorx::app
