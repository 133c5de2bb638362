// Until the art pipeline lands: ten empty pictures (length 0 draws nothing), and an empty title.
#include "screens/images.h"
#include "screens/title_table.h"

namespace quorx {
namespace {
constexpr uint8_t EMPTY_80x25[] = {80, 0, 25, 0, 0, 0};
constexpr uint8_t EMPTY_80x23[] = {80, 0, 23, 0, 0, 0};
constexpr int16_t TITLE[] = {-1};
}  // namespace

const ScreenImage IMAGE_MAIN_MENU = EMPTY_80x25 + 6;
const ScreenImage IMAGE_INSTRUCTIONS_1 = EMPTY_80x25 + 6;
const ScreenImage IMAGE_INSTRUCTIONS_2 = EMPTY_80x25 + 6;
const ScreenImage IMAGE_INFO_1 = EMPTY_80x25 + 6;
const ScreenImage IMAGE_INFO_2 = EMPTY_80x25 + 6;
const ScreenImage IMAGE_INFO_3 = EMPTY_80x25 + 6;
const ScreenImage IMAGE_INFO_4 = EMPTY_80x25 + 6;
const ScreenImage IMAGE_INFO_5 = EMPTY_80x25 + 6;
const ScreenImage IMAGE_INFO_6 = EMPTY_80x25 + 6;
const ScreenImage IMAGE_FAREWELL = EMPTY_80x23 + 6;

std::span<const int16_t> titleTable() { return TITLE; }

}  // namespace quorx
