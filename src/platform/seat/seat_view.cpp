/*
 * Turns the host's bytes into the seat's state: a message is decoded, then handled by its type, so
 * a Welcome fixes the seat's kind, a PageUpdate edits the page and a Bye ends the seat. The
 * Welcome must come once and before any page. The first end set is kept, and later messages change
 * nothing, so endLine words the reason that really came first.
 */
#include "platform/seat/seat_view.h"

#include <type_traits>
#include <variant>

#include "platform/net/page_update.h"

namespace quorx::seat {

void SeatView::take(net::ByteView message) {
    if (ended()) return;
    const std::optional<net::Message> decoded = net::decodeMessage(message);
    if (!decoded) {
        endWith(net::ByeReason::Malformed, "The host sent something that is not a page.");
        return;
    }
    std::visit(
        [this](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, net::Welcome>) {
                if (seated()) return endWith(net::ByeReason::Malformed);
                welcomedAs_ = m.kind;
            } else if constexpr (std::is_same_v<T, net::PageUpdate>) {
                if (!seated()) return endWith(net::ByeReason::Malformed);
                // The update is applied to the page already held, so updates must be taken in the
                // order they arrive, with none left out.
                net::applyUpdate(m, page_);
                blinkPhase_ = m.blinkPhase;
            } else if constexpr (std::is_same_v<T, net::Bye>) {
                // Assigning directly cannot replace an earlier end, because take returns at its
                // top when one is set.
                end_ = m;
            } else if constexpr (std::is_same_v<T, net::Ping>) {
                // liveness only: the front end notes that the host was heard
            } else {
                endWith(net::ByeReason::Malformed);  // a seat's own message, from the host
            }
        },
        *decoded);
}

void SeatView::endWith(net::ByeReason reason, std::string text) {
    if (!ended()) end_ = net::Bye{reason, std::move(text)};
}

// Host text counts only if isPrintableText accepts it: WrongCode with "\x1b[2J" gives "The host
// refused the code."
std::string endLine(const net::Bye& bye) {
    using R = net::ByeReason;
    // The host's own words where it gave any (it names its version, say), else ours.
    if (!bye.text.empty() && net::isPrintableText(bye.text)) return bye.text;
    std::string line;
    switch (bye.reason) {
        case R::Left:
            line = "You left the game.";
            break;
        case R::HostQuit:
            line = "The host has ended the game.";
            break;
        case R::WrongCode:
            line = "The host refused the code.";
            break;
        case R::WrongVersion:
            line = "The host plays another version of the network game.";
            break;
        case R::SeatsFull:
            line = "Every seat at the host is taken.";
            break;
        case R::PlayerSeatTaken:
            line = "Another player has the seat of player 2.";
            break;
        case R::TimedOut:
            line = "The host is gone (nothing heard from it).";
            break;
        case R::TooMuch:
            line = "The host dropped the seat (too much sent).";
            break;
        case R::Malformed:
            line = "The host's messages could not be read.";
            break;
    }
    return line;
}

}  // namespace quorx::seat
