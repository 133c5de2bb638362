#include "menu/menu_list.h"

namespace quorx {

void drawMenuList(Program&, int, int, std::span<const std::string>, int16_t) {}
int16_t runMenuList(Program&, int, int, std::span<const std::string>, int16_t&) {
    return MENU_BACK;
}

}  // namespace quorx
