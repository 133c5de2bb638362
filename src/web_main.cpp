// Builds the PC machine over the page and runs the program on it.
#include "menu/main_menu.h"
#include "platform/web/dom_page.h"
#include "platform/web/web_host.h"
#include "records/program.h"

int main() {
    quorx::web::DomPage page;
    quorx::web::runOnPage(page, [](quorx::Machine& machine) {
        quorx::Program program(machine);
        program.frontEnd = quorx::FrontEnd::PAGE;
        quorx::runProgram(program);
    });
}
