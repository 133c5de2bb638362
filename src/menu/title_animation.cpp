#include "menu/title_animation.h"

namespace quorx {

void playTitleAnimation(Program&) {}

}  // namespace quorx
