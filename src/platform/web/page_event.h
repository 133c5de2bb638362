#pragma once
// A page event as the page's JavaScript hands it over: eight doubles, which may hold any value
// a script can make (NaN, infinities, numbers past any integer's range).
#include <span>

#include "platform/web/page_side.h"

namespace quorx::web {

// kind, code, character, repeat, buttons, dx, dy, locks (1 Caps Lock, 2 Num Lock).
constexpr std::size_t PAGE_EVENT_FIELDS = 8;

// The event the fields describe: each number held to its field's range before it is cast, and
// a motion or place that is not finite taken as 0.
PageEvent pageEventFromFields(std::span<const double, PAGE_EVENT_FIELDS> fields);

}  // namespace quorx::web
