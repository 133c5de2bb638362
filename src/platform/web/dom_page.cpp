/*
 * Passes each page operation to an imported JavaScript function, converting arguments and results
 * on the way. The object holds no state of its own; constructing it opens the page.
 */
#include "platform/web/dom_page.h"

#include <cstdlib>

#include "platform/web/page_event.h"

// The page's JavaScript library; quorx_wait yields to the browser (Asyncify).
extern "C" {
void quorx_page_open();
int quorx_take_event(double* fields);
void quorx_show(const uint8_t* rgba, const int* rects, int count, uint32_t tick);
double quorx_time_of_day_micros();
double quorx_steady_micros();
void quorx_wait(double timeoutMillis);
void quorx_page_end(int status);
}

namespace quorx::web {

DomPage::DomPage() {
    quorx_page_open();
}

bool DomPage::takeEvent(PageEvent& event) {
    double fields[PAGE_EVENT_FIELDS] = {};
    if (quorx_take_event(fields) == 0) return false;
    event = pageEventFromFields(fields);
    return true;
}

void DomPage::show(const uint8_t* rgba, std::span<const vga::PixelRect> changed, uint32_t tick) {
    // The rectangles cross as a flat run of ints, four to each, so PixelRect must have no other
    // members or padding. The count passed is of rectangles, not ints.
    static_assert(sizeof(vga::PixelRect) == 4 * sizeof(int), "x, y, width, height");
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
    // An endless wait crosses as -1; otherwise microseconds become fractional milliseconds, so
    // 1500 gives 1.5.
    quorx_wait(timeoutMicros == UNTIL_EVENT ? -1.0 : static_cast<double>(timeoutMicros) / 1000.0);
}

void DomPage::end(int status) {
    quorx_page_end(status);  // sleeps for good
    // Keeps the noreturn promise should the call above ever come back.
    std::abort();
}

}  // namespace quorx::web
