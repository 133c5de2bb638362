// quorx_encode ART_DIRECTORY OUTPUT.cpp OUTPUT.h: encodes every art source into the C++ source
// of the stored pictures and the title table, and writes the header that declares them. Writes
// each output only when it changes, so that an unchanged picture costs no rebuild.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "encoder/catalogue.h"

namespace {

bool writeIfChanged(const std::filesystem::path& output, const std::string& text) {
    if (std::filesystem::exists(output) && quorx::encoder::readFile(output) == text) return true;
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) std::cerr << "quorx_encode: cannot write " << output << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: quorx_encode ART_DIRECTORY OUTPUT.cpp OUTPUT.h\n";
        return 2;
    }
    try {
        const bool written = writeIfChanged(argv[2], quorx::encoder::generateSource(argv[1])) &&
                             writeIfChanged(argv[3], quorx::encoder::generateHeader());
        return written ? 0 : 1;
    } catch (const quorx::encoder::EncodeError& e) {
        std::cerr << "quorx_encode: " << e.what() << "\n";
        return 1;
    }
}
