#pragma once
// The front end the program runs in. The game plays the same in all three; only what the
// program tells of its surroundings (information page 6) differs.

namespace quorx {

enum class FrontEnd { TERMINAL, WINDOW, PAGE };

}  // namespace quorx
