/*
 * Turns the art files into the text of a C++ source and its header. For the source, the title is
 * loaded once, then each catalogue entry is read, checked, stamped with the title, encoded and
 * printed as a byte array, with the title's animation table after them. Both generators walk
 * STORED_PICTURES, which keeps definitions and declarations in step. Faults in the art surface as
 * EncodeError, and the results are returned as strings for the caller to write.
 */
#include "encoder/catalogue.h"

#include <cctype>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace quorx::encoder {
namespace {

// For example, "main_menu" gives RECORD_MAIN_MENU. The cast to unsigned char is needed because
// toupper is undefined for negative values.
std::string recordName(const StoredPicture& stored) {
    std::string name = "RECORD_";
    for (const char* c = stored.file; *c; ++c)
        name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*c))));
    return name;
}

std::filesystem::path artPath(const std::filesystem::path& directory, const std::string& name) {
    return directory / (name + ".art");
}

void writeBytes(std::ostringstream& out, const Bytes& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The cast to int prints a number where uint8_t would print a character. The width lasts
        // for one value only and is set each time, and std::dec puts the shared stream back for
        // the decimal title table.
        out << (i % 16 == 0 ? "\n    " : " ") << "0x" << std::hex << std::setw(2)
            << std::setfill('0') << static_cast<int>(bytes[i]) << std::dec << ",";
    }
    out << "\n";
}

void writeTable(std::ostringstream& out, const std::vector<int16_t>& table) {
    out << "constexpr int16_t TITLE_TABLE[] = {";
    std::size_t column = 0;
    for (int16_t n : table) {
        if (column == 0) out << "\n   ";
        out << " " << n << ",";
        // A table of 9, 2, 5, 0, -1 prints its first four numbers on one line and -1 on the next.
        // Only the layout depends on this, not the values.
        column = n == 0 || n == -1 ? 0 : column + 1;  // one frame a line
    }
    out << "\n};\n";
}

}  // namespace

std::string readFile(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they are, so a text compared with the file's content matches
    // byte for byte.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EncodeError("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Title loadTitle(const std::filesystem::path& artDirectory) {
    const auto path = artPath(artDirectory, TITLE_FILE);
    return parseTitle(readFile(path), path.string());
}

Picture loadPicture(const std::filesystem::path& artDirectory, const StoredPicture& stored,
                    const Title& title) {
    const auto path = artPath(artDirectory, stored.file);
    // Checked ahead of readFile to report missing art as such, not as a file that cannot be read.
    if (!std::filesystem::exists(path)) throw EncodeError(path.string() + ": the art is missing");
    const std::string text = readFile(path);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        throw EncodeError(path.string() + ": the art is empty");
    Picture picture = parsePicture(text, path.string());
    // The size is checked before stamping and encoding, so a picture of the wrong shape never
    // reaches the record.
    if (picture.width != PICTURE_WIDTH || picture.height != stored.height)
        throw EncodeError(path.string() + ": the picture must be " + std::to_string(PICTURE_WIDTH) +
                          " x " + std::to_string(stored.height));
    for (const TitlePlacement& at : picture.titles) stampTitle(picture, title, at);
    return picture;
}

std::string generateSource(const std::filesystem::path& artDirectory) {
    const Title title = loadTitle(artDirectory);
    std::ostringstream out;
    out << "// Made by quorx_encode from the art sources in src/screens/art; edit those instead.\n"
        << "#include \"screens/images.h\"\n#include \"screens/title_table.h\"\n\n"
        << "namespace quorx {\nnamespace {\n\n";
    for (const StoredPicture& stored : STORED_PICTURES) {
        const Bytes record = encodeRecord(loadPicture(artDirectory, stored, title));
        out << "constexpr uint8_t " << recordName(stored) << "[] = {";
        writeBytes(out, record);
        out << "};\n\n";
    }
    writeTable(out, titleTable(title));
    out << "\n}  // namespace\n\n";
    // Each constant points past the record's three 16-bit words (width, height, length), 6 bytes
    // in all, to the start of the stream. The constants stand outside the unnamed namespace and
    // rely on the extern declarations in screens/images.h: a const without one would be local to
    // the generated source.
    for (const StoredPicture& stored : STORED_PICTURES)
        out << "const ScreenImage " << stored.constant << " = " << recordName(stored) << " + 6;\n";
    out << "\nstd::span<const int16_t> titleTable() { return TITLE_TABLE; }\n\n"
        << "}  // namespace quorx\n";
    return out.str();
}

std::string generateHeader() {
    std::ostringstream out;
    out << "#pragma once\n"
        << "// Made by quorx_encode from its catalogue of the stored pictures (tools/encoder).\n"
        << "#include \"screens/screen_image.h\"\n\nnamespace quorx {\n\n";
    for (const StoredPicture& stored : STORED_PICTURES)
        out << "extern const ScreenImage " << stored.constant << ";  // art/" << stored.file
            << ".art\n";
    // The list holds addresses, so the header needs no values from the source, and inline makes it
    // one array shared by all who include it.
    out << "\n// All of them, in the order of the catalogue.\n"
        << "inline const ScreenImage* const STORED_IMAGES[] = {\n";
    for (const StoredPicture& stored : STORED_PICTURES) out << "    &" << stored.constant << ",\n";
    out << "};\n\n}  // namespace quorx\n";
    return out.str();
}

}  // namespace quorx::encoder
