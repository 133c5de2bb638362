// Builds the PC machine over the page and runs the program on it; or, on a page that a quorx
// host served and that has the seat's code, takes player 2's seat at that host instead.
#include "menu/main_menu.h"
#include "platform/web/dom_page.h"
#include "platform/web/dom_seat.h"
#include "platform/web/web_host.h"
#include "records/program.h"

int main() {
    quorx::web::DomPage page;
    if (const std::optional<std::string> code = quorx::web::seatCode()) {
        quorx::web::DomSeat seat;
        quorx::web::runSeatOnPage(page, seat, *code);
    }
    quorx::web::runOnPage(page, [](quorx::Machine& machine) {
        quorx::Program program(machine);
        program.frontEnd = quorx::FrontEnd::PAGE;
        quorx::runProgram(program);
    });
}
