/*
 * Carries a seat's messages between the program and the page's JavaScript socket functions.
 * Outgoing bytes are passed by pointer and length; incoming ones land in a buffer allocated once
 * and are then copied to the caller.
 */
#include "platform/web/dom_seat.h"

extern "C" {
int quorx_seat_code(char* buffer, int size);
void quorx_seat_open();
void quorx_seat_send(const uint8_t* bytes, int length);
int quorx_seat_take(uint8_t* buffer, int size);
int quorx_seat_broken();
void quorx_seat_ended(const char* line, int length);
}

namespace quorx::web {

std::optional<std::string> seatCode() {
    char code[net::MAX_CODE_BYTES] = {};
    const int length = quorx_seat_code(code, sizeof code);
    // A length beyond the array would make the string read past its end, so it counts as no code.
    if (length <= 0 || length > static_cast<int>(net::MAX_CODE_BYTES)) return std::nullopt;
    return std::string(code, static_cast<std::size_t>(length));
}

DomSeat::DomSeat() : buffer_(net::MAX_MESSAGE_BYTES) {
    quorx_seat_open();
}

void DomSeat::send(net::ByteView message) {
    quorx_seat_send(message.data(), static_cast<int>(message.size()));
}

bool DomSeat::take(net::Bytes& message) {
    const int length = quorx_seat_take(buffer_.data(), static_cast<int>(buffer_.size()));
    // Only a negative length means nothing was taken; 0 gives an empty message and true.
    if (length < 0) return false;
    message.assign(buffer_.begin(), buffer_.begin() + length);
    return true;
}

bool DomSeat::broken() const {
    return quorx_seat_broken() != 0;
}

void DomSeat::ended(std::string_view line) {
    quorx_seat_ended(line.data(), static_cast<int>(line.size()));
}

}  // namespace quorx::web
