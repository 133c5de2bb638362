#include "menu/pages.h"

#include <array>
#include <span>

#include "screens/images.h"
#include "ui/key_reader.h"

namespace quorx {
namespace {

// Page tables: entry page - 1 is the picture of that page. Functions, not arrays of the image
// constants, since those are defined in another translation unit and may not be set up yet
// when a static table would be.
std::array<ScreenImage, INSTRUCTION_PAGES> instructionImages() {
    return {IMAGE_INSTRUCTIONS_1, IMAGE_INSTRUCTIONS_2};
}

// Page 6 tells how to play in the front end that runs.
ScreenImage frontEndPage(FrontEnd frontEnd) {
    switch (frontEnd) {
        case FrontEnd::WINDOW:
            return IMAGE_INFO_6_WINDOW;
        case FrontEnd::PAGE:
            return IMAGE_INFO_6_PAGE;
        case FrontEnd::TERMINAL:
            break;
    }
    return IMAGE_INFO_6;
}

std::array<ScreenImage, INFORMATION_PAGES> informationImages(FrontEnd frontEnd) {
    return {IMAGE_INFO_1, IMAGE_INFO_2, IMAGE_INFO_3,
            IMAGE_INFO_4, IMAGE_INFO_5, frontEndPage(frontEnd)};
}

void drawPage(Program& program, std::span<const ScreenImage> images, int16_t page) {
    if (page < 1 || page > static_cast<int16_t>(images.size())) return;
    drawScreenImage(program.console, images[static_cast<std::size_t>(page - 1)], 0);
}

using PageDrawer = void (*)(Program&, int16_t);

// The loop both viewers share: Down/PgDn forward, Up/PgUp back, clamped at both ends and
// redrawn even when the clamp keeps the number; Escape returns; every other key, the shift-key
// form included, is ignored. The mouse is not read.
void runViewer(Program& program, int16_t lastPage, PageDrawer draw) {
    int16_t page = 1;
    draw(program, page);
    for (;;) {
        const KeyCode key = readKey(program.console);
        if (isExtendedKey(key)) {
            const uint8_t scan = scanCodeOf(key);
            if (scan == SCAN_DOWN || scan == SCAN_PGDN) {
                if (++page > lastPage) page = lastPage;
                draw(program, page);
            } else if (scan == SCAN_UP || scan == SCAN_PGUP) {
                if (--page < 1) page = 1;
                draw(program, page);
            }
        } else if (key == charKey(KEY_ESCAPE)) {
            return;
        }
    }
}

}  // namespace

void drawInstructionsPage(Program& program, int16_t page) {
    const auto images = instructionImages();
    drawPage(program, images, page);
}

void drawInformationPage(Program& program, int16_t page) {
    const auto images = informationImages(program.frontEnd);
    drawPage(program, images, page);
}

void showInstructions(Program& program) {
    runViewer(program, INSTRUCTION_PAGES, drawInstructionsPage);
}

void showInformationPages(Program& program) {
    runViewer(program, INFORMATION_PAGES, drawInformationPage);
}

}  // namespace quorx
