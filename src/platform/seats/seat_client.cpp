/*
 * Runs the joining side of a seat on one network thread: resolve, connect, hello, then a read loop
 * that applies page updates, while a timer checks the limits and sends pings. The caller's thread
 * reaches it in two ways: send() and leave() post work to the network's thread, while latest() and
 * ending() read the page, its serial and the ending under the mutex. The socket, the timer and the
 * outbox belong to the network's thread and take no lock. Handlers hold a shared_ptr to Impl, so
 * it stays alive while an operation is pending.
 */
#include "platform/seats/seat_client.h"

// Boost 1.74's Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <array>
#include <boost/asio.hpp>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/net/page_update.h"
#include "platform/net/stream_framing.h"

namespace quorx::seats {

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using ErrorCode = boost::system::error_code;

constexpr auto TICK = std::chrono::milliseconds(100);
constexpr std::size_t MAX_OUTBOX = 64;
constexpr auto STOP_WAIT = std::chrono::milliseconds(300);
constexpr int REFUSED = 1;

std::chrono::microseconds micros(uint64_t n) {
    return std::chrono::microseconds(static_cast<int64_t>(n));
}

// The tenths are cut, not rounded, and left out when zero: 2'500'000 gives 2.5 s and 3'000'000
// gives 3 s.
std::string seconds(uint64_t micros) {
    std::string text = std::to_string(micros / 1'000'000);
    const uint64_t tenths = micros / 100'000 % 10;
    if (tenths != 0) text += "." + std::to_string(tenths);
    return text + " s";
}

}  // namespace

struct SeatClient::Impl : std::enable_shared_from_this<SeatClient::Impl> {
    explicit Impl(ClientConfig c) : config(std::move(c)), socket(io), resolver(io), timer(io) {}

    // An IPv6 address has colons of its own, so it goes in brackets: ::1 and port 4000 give
    // [::1]:4000.
    std::string where() const {
        const bool v6 = config.host.find(':') != std::string::npos;
        return (v6 ? "[" + config.host + "]" : config.host) + ":" + std::to_string(config.port);
    }

    void start() {
        startedAt = heardAt = sentAt = Clock::now();
        // Started before the lookup, so that answerMicros covers resolving and connecting as well
        // as the welcome.
        tick();
        resolver.async_resolve(
            config.host, std::to_string(config.port),
            [self = shared_from_this()](ErrorCode error, tcp::resolver::results_type found) {
                if (error) {
                    self->end(
                        "quorx: cannot find the host " + self->where() + ": " + error.message(),
                        REFUSED);
                    return;
                }
                self->connect(found);
            });
    }

    void connect(const tcp::resolver::results_type& found) {
        asio::async_connect(
            socket, found, [self = shared_from_this()](ErrorCode error, const tcp::endpoint&) {
                if (error) {
                    self->end(
                        "quorx: cannot reach the host at " + self->where() + ": " + error.message(),
                        REFUSED);
                    return;
                }
                ErrorCode ignored;
                self->socket.set_option(tcp::no_delay(true), ignored);
                // Set before the hello is queued, since queue() drops messages until then.
                self->connected = true;
                self->queue(net::encode(
                    net::Hello{net::PROTOCOL_VERSION, self->config.kind, self->config.code}));
                self->read();
            });
    }

    void read() {
        socket.async_read_some(asio::buffer(buffer),
                               [self = shared_from_this()](ErrorCode error, std::size_t count) {
                                   if (error) {
                                       self->lost();
                                       return;
                                   }
                                   net::ByteView bytes(self->buffer.data(), count);
                                   // ended() is asked again after each message: a bye or an
                                   // unreadable message ends the seat, and what follows in the
                                   // same read is left alone.
                                   while (!bytes.empty() && !self->ended()) {
                                       bytes = bytes.subspan(self->reader.feed(bytes));
                                       if (self->reader.failed()) {
                                           self->end("quorx: the host at " + self->where() +
                                                         " does not speak this game's protocol",
                                                     REFUSED);
                                           return;
                                       }
                                       if (std::optional<net::Bytes> message = self->reader.take())
                                           self->onMessage(*message);
                                   }
                                   if (!self->ended()) self->read();
                               });
    }

    void onMessage(const net::Bytes& bytes) {
        heardAt = Clock::now();
        const std::optional<net::Message> message = net::decodeMessage(bytes);
        if (!message) {
            end("quorx: the host at " + where() + " sent what this game cannot read", REFUSED);
        } else if (const auto* update = std::get_if<net::PageUpdate>(&*message)) {
            if (!welcomed) return;
            {
                // The lock ends before wake() is called, so that a wake which calls latest() or
                // ending() does not lock the same mutex twice.
                const std::lock_guard lock(mutex);
                net::applyUpdate(*update, page);
                phase = update->blinkPhase;
                ++serial;
            }
            if (config.wake) config.wake();
        } else if (const auto* bye = std::get_if<net::Bye>(&*message)) {
            onBye(*bye);
        } else if (std::holds_alternative<net::Welcome>(*message)) {
            welcomed = true;
        }
    }

    void onBye(const net::Bye& bye) {
        if (bye.reason == net::ByeReason::HostQuit) {
            end("quorx: the host has ended the game", 0);
            return;
        }
        const std::string text = bye.text.empty() ? "no reason given" : bye.text;
        end(welcomed ? "quorx: the host ended this seat: " + text
                     : "quorx: the host at " + where() + " refused this seat: " + text,
            REFUSED);
    }

    // Closing the socket makes the pending read fail, which leads here; the seat has ended by
    // then, so nothing more is said.
    void lost() {
        if (ended()) return;
        if (welcomed)
            end("quorx: the host has gone away", REFUSED);
        else
            end("quorx: the host at " + where() + " closed the connection", REFUSED);
    }

    // Each wait sets up the next, so the chain stops for good once the handler returns early: on a
    // cancelled timer, an ended seat or a limit passed. A limit may be noticed about one TICK
    // late.
    void tick() {
        timer.expires_after(TICK);
        timer.async_wait([self = shared_from_this()](ErrorCode error) {
            if (error || self->ended()) return;
            const Clock::time_point now = Clock::now();
            if (!self->welcomed && now - self->startedAt > micros(self->config.answerMicros)) {
                self->end("quorx: the host at " + self->where() + " did not answer", REFUSED);
                return;
            }
            if (self->welcomed && now - self->heardAt > micros(self->config.silenceMicros)) {
                self->end("quorx: the host is gone: nothing heard from it for " +
                              seconds(self->config.silenceMicros),
                          REFUSED);
                return;
            }
            if (self->welcomed && now - self->sentAt >= micros(self->config.pingMicros))
                self->queue(net::encode(net::Ping{}));
            self->tick();
        });
    }

    void queue(net::Bytes message) {
        if (!connected || outbox.size() >= MAX_OUTBOX) return;
        outbox.push_back(net::frameForStream(message));
        write();
    }

    // One write at a time, since out must stay as it is until the handler runs; the handler then
    // calls write() for the next message.
    void write() {
        if (writing || outbox.empty()) return;
        writing = true;
        sentAt = Clock::now();
        out = std::move(outbox.front());
        outbox.pop_front();
        asio::async_write(socket, asio::buffer(out),
                          [self = shared_from_this()](ErrorCode error, std::size_t) {
                              self->writing = false;
                              // The destructor is waiting for this write, so the thread stops now
                              // and not after the whole STOP_WAIT.
                              if (self->stopping) {
                                  self->stop();
                                  return;
                              }
                              if (error) {
                                  self->lost();
                                  return;
                              }
                              if (self->closeWhenWritten && self->outbox.empty()) {
                                  self->close();
                                  return;
                              }
                              self->write();
                          });
    }

    // The order matters: the bye is queued first, then endOnly() records the ending without
    // closing, as end() would cut the bye off. The write's handler closes the socket once the
    // outbox is empty. Without a connection queue() has dropped the bye, and the close comes at
    // once.
    void leave() {
        if (ended()) return;
        closeWhenWritten = true;
        queue(net::encode(net::Bye{net::ByeReason::Left, "The player left."}));
        endOnly("", 0);
        if (!connected) close();
    }

    bool ended() const {
        const std::lock_guard lock(mutex);
        return ending.has_value();
    }
    // The first ending stands: a bye from the host is not overwritten by the lost connection that
    // follows it.
    void endOnly(std::string line, int status) {
        const std::lock_guard lock(mutex);
        if (!ending) ending = SeatEnding{std::move(line), status};
    }
    // The ending is recorded before wake(), so the seat's loop finds it when it looks.
    void end(std::string line, int status) {
        endOnly(std::move(line), status);
        close();
        if (config.wake) config.wake();
    }
    void stop() {
        close();
        io.stop();
    }
    void close() {
        ErrorCode ignored;
        timer.cancel();
        resolver.cancel();
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

    ClientConfig config;
    // Declared before the socket, resolver and timer, which are built on it and must be destroyed
    // before it.
    asio::io_context io;
    tcp::socket socket;
    tcp::resolver resolver;
    asio::steady_timer timer;
    std::thread thread;
    std::array<uint8_t, 8192> buffer{};
    net::StreamReader reader;
    std::deque<net::Bytes> outbox;
    net::Bytes out;
    Clock::time_point startedAt, heardAt, sentAt;
    bool connected = false;
    bool welcomed = false;
    bool writing = false;
    bool closeWhenWritten = false;
    bool stopping = false;

    mutable std::mutex mutex;  // the page and the ending, read by the seat's loop
    TextPage page;
    int phase = 0;
    uint64_t serial = 0;
    std::optional<SeatEnding> ending;
};

SeatClient::SeatClient(ClientConfig config) : impl_(std::make_shared<Impl>(std::move(config))) {
    // start() leaves work pending, without which run() would return at once. The network's thread
    // does not exist yet, so nothing needs posting.
    impl_->start();
    impl_->thread = std::thread([impl = impl_] { impl->io.run(); });
}

// A leave's bye gets a moment to go out; then the thread stops however things stand.
SeatClient::~SeatClient() {
    asio::post(impl_->io, [impl = impl_] {
        impl->stopping = true;
        if (!impl->writing) {
            impl->stop();
            return;
        }
        // Setting a new expiry cancels the tick's wait, whose handler sees the error and does not
        // start another.
        impl->timer.expires_after(STOP_WAIT);
        impl->timer.async_wait([impl](ErrorCode) { impl->stop(); });
    });
    impl_->thread.join();
}

// Leaves page and blinkPhase as they were when the serial matches, which spares a copy on each
// turn of the loop.
uint64_t SeatClient::latest(uint64_t haveSerial, TextPage& page, int& blinkPhase) const {
    const std::lock_guard lock(impl_->mutex);
    if (impl_->serial != haveSerial) {
        page = impl_->page;
        blinkPhase = impl_->phase;
    }
    return impl_->serial;
}

std::optional<SeatEnding> SeatClient::ending() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->ending;
}

// The key is copied into the handler, and welcomed is read on the thread that sets it. Keys sent
// before the welcome are dropped.
void SeatClient::send(const net::Key& key) {
    asio::post(impl_->io, [impl = impl_, key] {
        if (impl->welcomed && !impl->ended()) impl->queue(net::encode(key));
    });
}

void SeatClient::leave() {
    asio::post(impl_->io, [impl = impl_] { impl->leave(); });
}

}  // namespace quorx::seats
