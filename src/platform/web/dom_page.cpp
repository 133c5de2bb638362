/*
 * Hands each call on to JavaScript functions with C linkage, converting types on the way. An event
 * arrives as an array of doubles, which takeEvent() spreads over the fields of a PageEvent;
 * rectangles leave as a flat run of ints. Constructing the object opens the page, so that comes
 * before the other calls.
 */
#include "platform/web/dom_page.h"

#include <cstdlib>

// The page's JavaScript library; quorx_wait yields to the browser (Asyncify).
extern "C" {
void quorx_page_open();
int quorx_take_event(double* fields);
void quorx_show(const uint8_t* rgba, const int* rects, int count, uint32_t tick);
// A double holds whole microseconds exactly up to 2^53, some 285 years.
double quorx_time_of_day_micros();
double quorx_steady_micros();
void quorx_wait(double timeoutMillis);
void quorx_page_end(int status);
}

namespace quorx::web {

namespace {
// The fields of an event as the library writes them.
enum Field { KIND, CODE, CHARACTER, REPEAT, BUTTONS, DX, DY, LOCKS, FIELD_COUNT };
constexpr int CAPS_LOCK = 1;
constexpr int NUM_LOCK = 2;
}  // namespace

DomPage::DomPage() {
    quorx_page_open();
}

bool DomPage::takeEvent(PageEvent& event) {
    double fields[FIELD_COUNT] = {};
    if (quorx_take_event(fields) == 0) return false;
    // The library's numbers must be those of PageEvent::Kind.
    event.kind = static_cast<PageEvent::Kind>(static_cast<int>(fields[KIND]));
    event.code = static_cast<int>(fields[CODE]);
    event.character = static_cast<uint32_t>(fields[CHARACTER]);
    event.repeat = fields[REPEAT] != 0;
    event.buttons = static_cast<int>(fields[BUTTONS]);
    event.dx = fields[DX];
    event.dy = fields[DY];
    const int locks = static_cast<int>(fields[LOCKS]);
    event.capsLock = (locks & CAPS_LOCK) != 0;
    event.numLock = (locks & NUM_LOCK) != 0;
    return true;
}

void DomPage::show(const uint8_t* rgba, std::span<const vga::PixelRect> changed, uint32_t tick) {
    static_assert(sizeof(vga::PixelRect) == 4 * sizeof(int), "x, y, width, height");
    // The count is of rectangles, four ints each.
    quorx_show(rgba, reinterpret_cast<const int*>(changed.data()), static_cast<int>(changed.size()),
               tick);
}

uint64_t DomPage::timeOfDayMicros() {
    return static_cast<uint64_t>(quorx_time_of_day_micros());
}

uint64_t DomPage::steadyMicros() {
    return static_cast<uint64_t>(quorx_steady_micros());
}

void DomPage::wait(int64_t timeoutMicros) {
    // UNTIL_EVENT is tested first, since dividing it would give -0.001; 1500 microseconds become
    // 1.5 milliseconds.
    quorx_wait(timeoutMicros == UNTIL_EVENT ? -1.0 : static_cast<double>(timeoutMicros) / 1000.0);
}

void DomPage::end(int status) {
    quorx_page_end(status);  // sleeps for good
    // The C function is declared as one that returns, which end() may not do.
    std::abort();
}

}  // namespace quorx::web
