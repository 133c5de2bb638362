#pragma once
// Which file of the browser page an HTTP request names: `/` is index.html, `/NAME` a file of
// the page's folder by its plain name. Nothing outside the folder can be named: no folders, no
// "..", no hidden files.
#include <optional>
#include <string>
#include <string_view>

namespace quorx::seats {

struct PageFile {
    std::string name;         // within the page's folder
    std::string contentType;  // for the reply's Content-Type
};

std::optional<PageFile> pageFileFor(std::string_view target);

// What a host without the page built beside it answers for `/`.
std::string noPageText();

}  // namespace quorx::seats
