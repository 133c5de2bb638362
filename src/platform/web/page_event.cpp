/*
 * Turns the eight raw doubles of a page event into a typed PageEvent, limiting each number before
 * any cast to an integer.
 */
#include "platform/web/page_event.h"

#include "platform/bounded_number.h"

namespace quorx::web {
namespace {

// The order is the layout of the array the script fills, so it must match on both sides.
enum Field { KIND, CODE, CHARACTER, REPEAT, BUTTONS, DX, DY, LOCKS };
constexpr int CAPS_LOCK = 1;
constexpr int NUM_LOCK = 2;
// Far past the picture in its pixels: a motion or a place beyond it is held there.
constexpr double FARTHEST = 1 << 20;

double field(std::span<const double, PAGE_EVENT_FIELDS> fields, Field f) {
    return fields[static_cast<std::size_t>(f)];
}

}  // namespace

PageEvent pageEventFromFields(std::span<const double, PAGE_EVENT_FIELDS> fields) {
    PageEvent event;
    event.kind = static_cast<PageEvent::Kind>(boundedInteger(field(fields, KIND), 0, 255));
    event.code = boundedInteger(field(fields, CODE), 0, 0xFFFF);
    event.character = boundedInteger<uint32_t>(field(fields, CHARACTER), 0, 0x10FFFF);
    event.repeat = field(fields, REPEAT) != 0;
    event.buttons = boundedInteger(field(fields, BUTTONS), 0, 0xFFFF);
    // Motion stays fractional, and a value that is not finite becomes 0 instead of the nearest
    // limit.
    event.dx = boundedFinite(field(fields, DX), -FARTHEST, FARTHEST).value_or(0);
    event.dy = boundedFinite(field(fields, DY), -FARTHEST, FARTHEST).value_or(0);
    // The limit is 3, so an excessive value such as 7 is held to 3 and sets both locks.
    const int locks = boundedInteger(field(fields, LOCKS), 0, CAPS_LOCK | NUM_LOCK);
    event.capsLock = (locks & CAPS_LOCK) != 0;
    event.numLock = (locks & NUM_LOCK) != 0;
    return event;
}

}  // namespace quorx::web
