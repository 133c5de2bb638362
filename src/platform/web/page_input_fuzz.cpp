// libFuzzer target: a page whose events carry any numbers at all (each field eight bytes of
// the input as a double: NaN, infinities, subnormals, values past every integer's range),
// through the page host into the PC machine, with the machine's reads in between. The mouse
// must stay on the screen and every cast defined (the sanitizers watch float-cast-overflow).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <stdexcept>

#include "platform/pc/pc_machine.h"
#include "platform/web/page_event.h"
#include "platform/web/web_host.h"

namespace {

using quorx::RegisterRecord;
using namespace quorx::web;

constexpr std::size_t EVENT_BYTES = PAGE_EVENT_FIELDS * sizeof(double);
constexpr uint64_t NOON = 12ull * 3600 * 1'000'000;

// A page that hands out the events it was given and never waits: its clock moves on instead.
class FuzzPage : public PageSide {
  public:
    std::deque<PageEvent> events;
    uint64_t now = NOON;

    bool takeEvent(PageEvent& event) override {
        if (events.empty()) return false;
        event = events.front();
        events.pop_front();
        return true;
    }
    void show(const uint8_t*, std::span<const quorx::vga::PixelRect>, uint32_t) override {}
    uint64_t timeOfDayMicros() override { return now; }
    uint64_t steadyMicros() override { return now; }
    void wait(int64_t timeout) override {
        now += timeout == UNTIL_EVENT ? 1'000'000 : static_cast<uint64_t>(timeout) + 1;
    }
    [[noreturn]] void end(int) override { throw std::runtime_error("the program ended"); }
};

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "page input: %s\n", what);
    std::abort();
}

// One of the machine's reads, as the program makes them, chosen by a byte.
void read(quorx::pc::PcMachine& machine, uint8_t choice) {
    RegisterRecord in, out;
    switch (choice % 6) {
        case 0:
            machine.takeKey();
            break;
        case 1:
            machine.shiftState();
            break;
        case 2:
            in.ax = 3;
            machine.mouseInterrupt(in, out);
            check(out.cx <= 639 && out.dx <= 199 && out.cx % 8 == 0 && out.dx % 8 == 0,
                  "the mouse left the screen");
            break;
        case 3:
            check(machine.clockTicks() < quorx::TICKS_PER_DAY, "the clock left the day");
            break;
        case 4:
            machine.mouseSteering((choice & 8) != 0);
            break;
        default:
            in.ax = 4;
            in.cx = static_cast<uint16_t>(choice * 37);
            in.dx = static_cast<uint16_t>(choice * 11);
            machine.mouseInterrupt(in, out);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPage page;
    WebHost host(page);
    quorx::pc::PcMachine machine(host);
    std::size_t at = 0;
    while (at + 1 + EVENT_BYTES <= size) {
        const uint8_t choice = data[at++];
        double fields[PAGE_EVENT_FIELDS];
        std::memcpy(fields, data + at, EVENT_BYTES);
        at += EVENT_BYTES;
        page.events.push_back(pageEventFromFields(fields));
        read(machine, choice);
        read(machine, static_cast<uint8_t>(choice >> 3));
    }
    return 0;
}
