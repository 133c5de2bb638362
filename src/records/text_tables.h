#pragma once
// The front end's text tables, filled once at start-up by loadMenuTables. All numbered from 1.
// mainMenuItems and keyNames are rewritten in place by the option items and the controls screen.
#include <cstdint>
#include <string>

#include "records/one_based.h"

namespace quorx {

struct TextTables {
    OneBased<std::string, 12> mainMenuItems;
    OneBased<std::string, 5> speedNames;
    OneBased<std::string, 7> colorTargetNames;
    OneBased<std::string, 16> colorNames;
    OneBased<std::string, 16> keyNames;
    OneBased<int16_t, 16> keyCellRows;
    OneBased<int16_t, 16> keyCellCols;
};

}  // namespace quorx
