// quorx_icon [--maskable] ART_DIRECTORY OUTPUT_DIRECTORY NAME SIZE...: draws the program's icon
// from the title letters of the art sources, one PNG a size, as an icon theme lays them out:
// OUTPUT_DIRECTORY/<SIZE>x<SIZE>/apps/NAME.png. --maskable draws the web app's maskable icon.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "encoder/catalogue.h"
#include "icon/icon.h"

namespace {

bool writeIcon(const quorx::encoder::Title& title, bool maskable,
               const std::filesystem::path& directory, const std::string& name, int size) {
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = directory / sizeName / "apps";
    std::filesystem::create_directories(folder);
    const auto png = quorx::icon::encodePng(maskable ? quorx::icon::maskableIcon(title, size)
                                                     : quorx::icon::titleIcon(title, size));
    std::ofstream out(folder / (name + ".png"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    const bool maskable = argc > 1 && std::string(argv[1]) == "--maskable";
    const int first = maskable ? 2 : 1;
    if (argc < first + 4) {
        std::cerr << "usage: quorx_icon [--maskable] ART_DIRECTORY OUTPUT_DIRECTORY NAME SIZE...\n";
        return 2;
    }
    try {
        const quorx::encoder::Title title = quorx::encoder::loadTitle(argv[first]);
        for (int i = first + 3; i < argc; ++i) {
            if (!writeIcon(title, maskable, argv[first + 1], argv[first + 2], std::stoi(argv[i]))) {
                std::cerr << "quorx_icon: cannot write the " << argv[i] << " icon\n";
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "quorx_icon: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
