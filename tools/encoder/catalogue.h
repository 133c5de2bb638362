#pragma once
// The stored pictures, the art file each comes from, and the generated source and header: this
// table is the one list of them.
#include <array>
#include <filesystem>
#include <string>

#include "encoder/encode.h"
#include "encoder/title.h"

namespace quorx::encoder {

struct StoredPicture {
    const char* file;      // art/<file>.art
    const char* constant;  // the image constant
    int height;            // rows of the picture: 25, or 23 for the farewell
};

constexpr int PICTURE_WIDTH = 80;

constexpr std::array<StoredPicture, 12> STORED_PICTURES = {{
    {"main_menu", "IMAGE_MAIN_MENU", 25},
    {"instructions_1", "IMAGE_INSTRUCTIONS_1", 25},
    {"instructions_2", "IMAGE_INSTRUCTIONS_2", 25},
    {"info_1", "IMAGE_INFO_1", 25},
    {"info_2", "IMAGE_INFO_2", 25},
    {"info_3", "IMAGE_INFO_3", 25},
    {"info_4", "IMAGE_INFO_4", 25},
    {"info_5", "IMAGE_INFO_5", 25},
    {"info_6", "IMAGE_INFO_6", 25},  // the terminal's page 6
    {"info_6_window", "IMAGE_INFO_6_WINDOW", 25},
    {"info_6_page", "IMAGE_INFO_6_PAGE", 25},
    {"farewell", "IMAGE_FAREWELL", 23},
}};

constexpr const char* TITLE_FILE = "title";

std::string readFile(const std::filesystem::path& path);

Title loadTitle(const std::filesystem::path& artDirectory);
// The picture of an art file with the title stamped in where it asks. An art file that is missing
// or empty is an error, so that the build never stores an empty picture.
Picture loadPicture(const std::filesystem::path& artDirectory, const StoredPicture& stored,
                    const Title& title);

// The C++ source with every record, the image constants and the title table.
std::string generateSource(const std::filesystem::path& artDirectory);
// The header that declares the image constants (screens/images.h) and lists them all.
std::string generateHeader();

}  // namespace quorx::encoder
