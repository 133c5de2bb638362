/*
 * Maps an HTTP request target to a file name and its content type, and holds the text served when
 * there is no page. pageFileFor cuts the query, checks the name's characters, then lets the
 * extension table decide both whether the name is served and with which type. It does not look at
 * the disk, so a name it returns may still not exist.
 */
#include "platform/seats/page_files.h"

#include <algorithm>
#include <array>

namespace quorx::seats {

namespace {

struct TypeRow {
    std::string_view extension;
    std::string_view type;
};

constexpr std::array TYPES{
    TypeRow{".html", "text/html; charset=utf-8"},
    TypeRow{".js", "text/javascript; charset=utf-8"},
    TypeRow{".wasm", "application/wasm"},
    TypeRow{".webmanifest", "application/manifest+json"},
    TypeRow{".json", "application/json"},
    TypeRow{".css", "text/css; charset=utf-8"},
    TypeRow{".png", "image/png"},
};

bool plainNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

}  // namespace

std::optional<PageFile> pageFileFor(std::string_view target) {
    target = target.substr(0, target.find_first_of("?#"));  // the query and fragment are the page's
    if (!target.starts_with('/')) return std::nullopt;
    std::string name(target.substr(1));
    if (name.empty()) name = "index.html";
    const bool plain = std::all_of(name.begin(), name.end(), plainNameCharacter);
    // Slash and percent are not plain characters, so /a/b.js and /%2e%2e are both refused; the
    // test of the first character stops .. and hidden files.
    if (!plain || name.front() == '.') return std::nullopt;
    for (const TypeRow& row : TYPES)
        if (name.size() > row.extension.size() && name.ends_with(row.extension))
            return PageFile{name, std::string(row.type)};
    return std::nullopt;  // only the kinds of file a page has
}

std::string noPageText() {
    return "<!doctype html>\n<meta charset=\"utf-8\">\n<title>QUORX host</title>\n"
           "<p>This QUORX host has no browser page beside it (build it with <code>make web</code>)."
           "\n<p>Join from a terminal instead: <code>quorx --join ADDRESS:PORT CODE</code>.\n";
}

}  // namespace quorx::seats
