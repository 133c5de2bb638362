// quorx_encode ART_DIRECTORY OUTPUT: encodes every art source into the C++ source of the stored
// pictures and the title table. Writes the output only when it changes, so that an unchanged
// picture costs no rebuild.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "encoder/catalogue.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quorx_encode ART_DIRECTORY OUTPUT.cpp\n";
        return 2;
    }
    try {
        const std::string source = quorx::encoder::generateSource(argv[1]);
        const std::filesystem::path output = argv[2];
        if (std::filesystem::exists(output) && quorx::encoder::readFile(output) == source) return 0;
        std::ofstream out(output, std::ios::binary | std::ios::trunc);
        out << source;
        if (!out) {
            std::cerr << "quorx_encode: cannot write " << output << "\n";
            return 1;
        }
    } catch (const quorx::encoder::EncodeError& e) {
        std::cerr << "quorx_encode: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
