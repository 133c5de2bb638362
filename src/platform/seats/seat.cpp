// A seat on the network's thread: the handshake, the limits, the page's changes and the keys,
// over TCP or over WebSocket.
#include <algorithm>

#include "platform/net/page_update.h"
#include "platform/seats/server_parts.h"

namespace quorx::seats {

namespace {

constexpr std::size_t MAX_OUTBOX = 4;

std::chrono::microseconds micros(uint64_t n) {
    return std::chrono::microseconds(static_cast<int64_t>(n));
}

}  // namespace

Seat::Seat(SeatServer::Impl& server, WaitingPlace place)
    : server_(server), place_(std::move(place)) {}

// Kept out of the constructor because shared_from_this() works only once a shared_ptr owns the
// seat. The times are set before the server watches the seat, so tick() measures from this moment
// and not from an unset clock.
void Seat::start() {
    startedAt_ = heardAt_ = sentAt_ = rateWindow_ = Clock::now();
    server_.watch(shared_from_this());
    readMore();
}

// At each of the server's ticks while the seat is there: the handshake's time, the silence, the
// ping.
void Seat::tick(Clock::time_point now) {
    // The last check below stands outside the chain and measures from the start of the latest
    // write. A bye that has just gone out gets pingMicros to be taken; one stuck behind an older
    // write can be closed on the very tick that queued it.
    const ServerLimits& limits = server_.config.limits;
    if (state_ == State::HANDSHAKE && now - startedAt_ > micros(limits.handshakeMicros)) {
        bye(net::ByeReason::TimedOut, "No hello in time.");
    } else if (state_ == State::SEATED && now - heardAt_ > micros(limits.silenceMicros)) {
        bye(net::ByeReason::TimedOut, "Nothing heard from this seat for too long.");
    } else if (state_ == State::SEATED && !writing_ && now - sentAt_ >= micros(limits.pingMicros)) {
        // Page writes move sentAt_ as well, so pings fill only the quiet stretches; a write still
        // in flight puts the ping off.
        queue(net::encode(net::Ping{}));
    }
    // Closing still ticks, so that a peer that never takes the bye is closed all the same.
    if (state_ == State::CLOSING && now - sentAt_ > micros(limits.pingMicros)) close();
}

// Gives whether the transport should go on reading. Both transports stop at false, so a seat that
// has been sent a bye or closed takes no more input.
bool Seat::onMessage(net::ByteView bytes) {
    if (state_ == State::CLOSING || state_ == State::CLOSED) return false;
    heardAt_ = Clock::now();
    if (overRate()) {
        bye(net::ByeReason::TooMuch, "Too many messages.");
        return false;
    }
    const std::optional<net::Message> message = net::decodeMessage(bytes);
    if (!message) {
        bye(net::ByeReason::Malformed, "Not a message of this game.");
        return false;
    }
    if (state_ == State::HANDSHAKE) {
        if (const auto* hello = std::get_if<net::Hello>(&*message))
            onHello(*hello);
        else
            bye(net::ByeReason::Malformed, "The first message must be a hello.");
    } else if (const auto* key = std::get_if<net::Key>(&*message)) {
        onKey(*key);
    } else if (const auto* byeMessage = std::get_if<net::Bye>(&*message)) {
        (void)byeMessage;
        close();
    } else if (!std::holds_alternative<net::Ping>(*message)) {
        bye(net::ByeReason::Malformed, "A message a seat does not send.");
    }
    return state_ == State::HANDSHAKE || state_ == State::SEATED;
}

// Counts within windows of one second; a new one opens with the first message that comes a second
// or more after the last opened. With a limit of 50, message 50 passes and message 51 in the same
// window is over.
bool Seat::overRate() {
    const Clock::time_point now = Clock::now();
    if (now - rateWindow_ >= std::chrono::seconds(1)) {
        rateWindow_ = now;
        rateCount_ = 0;
    }
    return ++rateCount_ > server_.config.limits.messagesPerSecond;
}

void Seat::onHello(const net::Hello& hello) {
    if (hello.version != net::PROTOCOL_VERSION) {
        bye(net::ByeReason::WrongVersion,
            "This host speaks version " + std::to_string(net::PROTOCOL_VERSION) +
                " of the protocol, the seat version " + std::to_string(hello.version) + ".");
        return;
    }
    if (hello.code != server_.config.code) {
        bye(net::ByeReason::WrongCode, "Wrong code.");
        return;
    }
    // Asked last, so a hello with the wrong version or code takes no seat.
    if (!server_.takeSeat(hello.kind)) {
        if (hello.kind == net::SeatKind::Player)
            bye(net::ByeReason::PlayerSeatTaken, "Another player has joined already.");
        else
            bye(net::ByeReason::SeatsFull, "Every watcher's seat is taken.");
        return;
    }
    kind_ = hello.kind;
    state_ = State::SEATED;
    place_.release();
    server_.seated(shared_from_this());
    // The welcome goes through the outbox, which sendWhatIsDue() empties before it looks at pages.
    // The client drops page updates that reach it ahead of the welcome.
    queue(net::encode(net::Welcome{net::PROTOCOL_VERSION, kind_}));
}

void Seat::onKey(const net::Key& key) {
    if (kind_ != net::SeatKind::Player) return;  // a watcher's keys change nothing
    server_.hub.pushKey(key);
}

void Seat::queue(net::Bytes message) {
    if (outbox_.size() >= MAX_OUTBOX) return;  // only pings can pile up: one is enough
    outbox_.push_back(std::move(message));
    sendWhatIsDue();
}

// One write at a time. A message waiting goes first; then, if the page changed since what the
// seat has, its changes from there to the newest, in one message.
void Seat::sendWhatIsDue() {
    if (writing_ || state_ == State::CLOSED) return;
    if (!outbox_.empty()) {
        writing_ = true;
        sentAt_ = Clock::now();
        // writeMessage() copies into out_ before it returns, so the front may be popped while the
        // write is still going.
        writeMessage(outbox_.front());
        outbox_.pop_front();
        return;
    }
    // With the bye written and the outbox empty, this is where a closing seat ends. During the
    // handshake no page is due, so it just returns.
    if (state_ != State::SEATED) {
        if (closeWhenWritten_) close(true);
        return;
    }
    // Pages are not queued: if the seat has serial 7 and pages 8, 9 and 10 come during a write,
    // the next call sends one update from 7 to 10. A null sent_ stands for a seat that has had no
    // page yet.
    const Shot& newest = server_.pages.newest();
    if (sent_ && sent_->serial == newest->serial) return;
    const net::Bytes& update = server_.pages.update(sent_.get(), *newest);
    // A page shown again as it was (a repaint) is nothing new to a seat that has it.
    const bool nothingNew =
        sent_ && net::updateHasNoRuns(update) && sent_->blinkPhase == newest->blinkPhase;
    sent_ = newest;
    if (nothingNew) return;
    writing_ = true;
    sentAt_ = Clock::now();
    writeMessage(update);
}

void Seat::written(beast::error_code error) {
    writing_ = false;
    if (error) {
        close();
        return;
    }
    sendWhatIsDue();
}

// The first bye stands: a later one finds the state changed and returns. Older messages are
// dropped, so the bye goes next, at once or when the write in flight ends, and closeWhenWritten_
// then makes sendWhatIsDue() close the transport.
void Seat::bye(net::ByeReason reason, std::string text) {
    if (state_ == State::CLOSING || state_ == State::CLOSED) return;
    state_ = State::CLOSING;
    ++server_.closing;
    closeWhenWritten_ = true;
    outbox_.clear();
    outbox_.push_back(net::encode(net::Bye{reason, std::move(text)}));
    server_.gone(*this);
    sendWhatIsDue();
}

void Seat::failed() {
    close();
}

// A broken connection can fail both its read and its write, so this may be called again; the state
// changes before anything else is called, and the rest runs once. The closing count goes down only
// for a seat that bye() had counted.
void Seat::close(bool graceful) {
    if (state_ == State::CLOSED) return;
    if (state_ == State::CLOSING) --server_.closing;
    state_ = State::CLOSED;
    place_.release();
    server_.gone(*this);
    closeTransport(graceful);
}

// --- TCP: each message after its length -------------------------------------------------------

TcpSeat::TcpSeat(SeatServer::Impl& server, WaitingPlace place, beast::tcp_stream stream,
                 net::Bytes firstBytes)
    : Seat(server, std::move(place)), stream_(std::move(stream)), first_(std::move(firstBytes)) {}

void TcpSeat::begin() {
    start();
}

// The first look's bytes are taken before the socket is read again.
void TcpSeat::readMore() {
    if (!first_.empty()) {
        // Emptied before take(), so that the next readMore() goes to the socket and does not take
        // these bytes twice.
        const net::Bytes first = std::move(first_);
        first_.clear();
        if (!take(first)) return;
    }
    stream_.async_read_some(asio::buffer(buffer_),
                            [self = std::static_pointer_cast<TcpSeat>(shared_from_this())](
                                beast::error_code error, std::size_t count) {
                                if (error) {
                                    self->failed();
                                    return;
                                }
                                if (self->take(net::ByteView(self->buffer_.data(), count)))
                                    self->readMore();
                            });
}

bool TcpSeat::take(net::ByteView bytes) {
    while (!bytes.empty()) {
        // feed() gives how many bytes it used, so one read may carry several messages or part of
        // one: with two and a half, both whole ones are handled and the rest stays in reader_ for
        // the next read.
        bytes = bytes.subspan(reader_.feed(bytes));
        if (reader_.failed()) {
            bye(net::ByeReason::Malformed, "Not a message of this game.");
            return false;
        }
        if (std::optional<net::Bytes> message = reader_.take())
            if (!onMessage(*message)) return false;
    }
    return true;
}

void TcpSeat::writeMessage(const net::Bytes& message) {
    // out_ is a member because async_write does not copy its bytes; they must stay unchanged until
    // written(), which writing_ sees to.
    out_ = net::frameForStream(message);
    asio::async_write(stream_, asio::buffer(out_),
                      [self = shared_from_this()](beast::error_code error, std::size_t) {
                          static_cast<TcpSeat&>(*self).written(error);
                      });
}

void TcpSeat::closeTransport(bool) {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
}

// --- WebSocket: one message in each binary frame -----------------------------------------------

WebSocketSeat::WebSocketSeat(SeatServer::Impl& server, WaitingPlace place, beast::tcp_stream stream)
    : Seat(server, std::move(place)), socket_(std::move(stream)) {}

void WebSocketSeat::accept(http::request<http::string_body> request) {
    socket_.read_message_max(net::MAX_MESSAGE_BYTES);
    socket_.binary(true);
    // The server watches the seat only from start(), so until the upgrade is done the stream's own
    // timer sets the limit.
    beast::get_lowest_layer(socket_).expires_after(std::chrono::seconds(5));
    socket_.async_accept(request, [self = std::static_pointer_cast<WebSocketSeat>(
                                       shared_from_this())](beast::error_code error) {
        // From here tick() keeps the time; the old limit would otherwise cut off a quiet read.
        beast::get_lowest_layer(self->socket_).expires_never();
        if (error) {
            self->failed();
            return;
        }
        self->start();
    });
}

void WebSocketSeat::readMore() {
    socket_.async_read(buffer_, [self = std::static_pointer_cast<WebSocketSeat>(
                                     shared_from_this())](beast::error_code error, std::size_t) {
        if (error) {
            self->failed();
            return;
        }
        if (!self->socket_.got_binary()) {
            self->bye(net::ByeReason::Malformed, "Messages come in binary frames.");
            return;
        }
        const auto data = self->buffer_.cdata();
        const net::Bytes message(static_cast<const uint8_t*>(data.data()),
                                 static_cast<const uint8_t*>(data.data()) + data.size());
        // async_read appends, so without this the next message would follow the old bytes.
        self->buffer_.consume(self->buffer_.size());
        if (self->onMessage(message)) self->readMore();
    });
}

void WebSocketSeat::writeMessage(const net::Bytes& message) {
    out_ = message;
    socket_.async_write(asio::buffer(out_),
                        [self = shared_from_this()](beast::error_code error, std::size_t) {
                            static_cast<WebSocketSeat&>(*self).written(error);
                        });
}

// After a bye, the WebSocket's own closing handshake, so that the page sees a clean end; after a
// fault, the connection at once.
void WebSocketSeat::closeTransport(bool graceful) {
    if (graceful) {
        // sendWhatIsDue() asks for this with no write in flight, as Beast requires for a close.
        // The two seconds bound the wait for the peer's close frame, since tick() does nothing for
        // a CLOSED seat.
        beast::get_lowest_layer(socket_).expires_after(std::chrono::seconds(2));
        socket_.async_close(websocket::close_code::normal,
                            [self = shared_from_this()](beast::error_code) {
                                auto& seat = static_cast<WebSocketSeat&>(*self);
                                beast::get_lowest_layer(seat.socket_).close();
                            });
        return;
    }
    beast::error_code ignored;
    beast::get_lowest_layer(socket_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(socket_).close();
}

}  // namespace quorx::seats
