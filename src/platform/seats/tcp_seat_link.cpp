/*
 * Carries a seat's messages to and from the host over one TCP connection. The constructor connects
 * on the caller's thread, starts the first read and only then starts a thread that runs the
 * io_context. From then on the socket, the reader and the outbox belong to that thread, and
 * send(), take() and the destructor reach them by posting. Only the inbox and the paused and
 * broken flags are shared, under the mutex.
 */
#include "platform/seats/tcp_seat_link.h"

// Boost 1.74's Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <array>
#include <boost/asio.hpp>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/net/stream_framing.h"

namespace quorx::seats {

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

// Counts the messages behind the one being written, which has already moved to `out`; queue()
// drops what comes past this.
constexpr std::size_t MAX_OUTBOX = 64;
constexpr auto FAREWELL_WAIT = std::chrono::milliseconds(300);

std::string endpointText(const std::string& host, uint16_t port) {
    // An IPv6 address has colons of its own, so it gets brackets: "::1" and 7000 give
    // "[::1]:7000".
    const bool v6 = host.find(':') != std::string::npos;
    return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace

// Handlers hold a shared_ptr to this, so the buffers they refer to live as long as the operation
// does.
struct TcpSeatLink::Impl : std::enable_shared_from_this<TcpSeatLink::Impl> {
    explicit Impl(std::function<void()> w) : wake(std::move(w)), socket(io), timer(io) {}

    void connect(const std::string& host, uint16_t port, uint64_t micros) {
        // What is reported if the time runs out before a handler stores a result of its own.
        ErrorCode error = asio::error::timed_out;
        tcp::resolver resolver(io);
        resolver.async_resolve(
            host, std::to_string(port), [&](ErrorCode e, const tcp::resolver::results_type& found) {
                if (e) {
                    error = e;
                    return;
                }
                asio::async_connect(socket, found,
                                    [&](ErrorCode c, const tcp::endpoint&) { error = c; });
            });
        // Runs both handlers on the calling thread and returns early once they are done. Without
        // the restart, the later run() would return at once.
        io.run_for(std::chrono::microseconds(static_cast<int64_t>(micros)));
        io.restart();
        if (error) {
            ErrorCode ignored;
            socket.close(ignored);
            throw std::runtime_error("cannot reach the host at " + endpointText(host, port) + ": " +
                                     error.message());
        }
        socket.set_option(tcp::no_delay(true), error);
    }

    void read() {
        reading = true;
        socket.async_read_some(
            asio::buffer(buffer), [self = shared_from_this()](ErrorCode error, std::size_t count) {
                self->reading = false;
                if (error) return self->breakOff();
                net::ByteView bytes(self->buffer.data(), count);
                bool any = false;
                // One read can hold several messages or a piece of one: after two and a half, two
                // are in the inbox and the half waits in the reader for the next read.
                while (!bytes.empty()) {
                    bytes = bytes.subspan(self->reader.feed(bytes));
                    if (self->reader.failed()) return self->breakOff();
                    if (std::optional<net::Bytes> message = self->reader.take()) {
                        const std::lock_guard lock(self->mutex);
                        self->inbox.push_back(std::move(*message));
                        any = true;
                    }
                }
                if (any && self->wake) self->wake();
                self->readIfRoom();
            });
    }

    // Reads on while the loop keeps up; take() starts it again once the loop has caught up.
    void readIfRoom() {
        if (reading || isBroken()) return;
        {
            const std::lock_guard lock(mutex);
            // Looked at between reads only, so a read with several messages can take the inbox
            // past the limit.
            if (inbox.size() >= MAX_WAITING) {
                paused = true;
                return;
            }
        }
        read();
    }

    void queue(net::Bytes framed) {
        if (isBroken() || outbox.size() >= MAX_OUTBOX) return;
        outbox.push_back(std::move(framed));
        write();
    }

    void write() {
        if (writing || outbox.empty()) return;
        writing = true;
        // asio::buffer only points at the bytes, so they stay in `out`, untouched, until the write
        // completes.
        out = std::move(outbox.front());
        outbox.pop_front();
        asio::async_write(socket, asio::buffer(out),
                          [self = shared_from_this()](ErrorCode error, std::size_t) {
                              self->writing = false;
                              if (error) return self->breakOff();
                              // The last message is out, so the link ends now rather than when the
                              // destructor's timer runs out.
                              if (self->stopping && self->outbox.empty()) return self->stop();
                              self->write();
                          });
    }

    // Acts once: closing the socket fails the operation still pending, whose handler comes here
    // again and returns. The lock is let go before wake(), which may lead to a call that takes it.
    void breakOff() {
        {
            const std::lock_guard lock(mutex);
            if (broken) return;
            broken = true;
        }
        ErrorCode ignored;
        socket.close(ignored);
        if (wake) wake();
    }

    bool isBroken() const {
        const std::lock_guard lock(mutex);
        return broken;
    }

    void stop() {
        ErrorCode ignored;
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        // Makes run() return in spite of the work guard, which lets the destructor's join()
        // finish.
        io.stop();
    }

    std::function<void()> wake;
    asio::io_context io;
    tcp::socket socket;
    asio::steady_timer timer;
    std::thread thread;
    std::array<uint8_t, 8192> buffer{};
    net::StreamReader reader;
    std::deque<net::Bytes> outbox;
    net::Bytes out;
    bool reading = false;
    bool writing = false;
    bool stopping = false;

    mutable std::mutex mutex;  // the inbox and the break, shared with the seat's loop
    std::deque<net::Bytes> inbox;
    bool paused = false;
    bool broken = false;
};

TcpSeatLink::TcpSeatLink(const std::string& host, uint16_t port, std::function<void()> wake,
                         uint64_t connectMicros)
    : impl_(std::make_shared<Impl>(std::move(wake))) {
    // Throws before the thread exists, so a failed connection leaves nothing to join.
    impl_->connect(host, port, connectMicros);
    impl_->read();
    // The work guard of a pending read keeps the context running; the thread ends with stop().
    impl_->thread = std::thread([impl = impl_] {
        auto guard = asio::make_work_guard(impl->io);
        impl->io.run();
    });
}

TcpSeatLink::~TcpSeatLink() {
    // Runs after the sends posted before it, so their messages are already queued or being
    // written. The timer bounds the wait for a host that takes no more bytes.
    asio::post(impl_->io, [impl = impl_] {
        impl->stopping = true;
        if (!impl->writing) return impl->stop();
        impl->timer.expires_after(FAREWELL_WAIT);
        impl->timer.async_wait([impl](ErrorCode) { impl->stop(); });
    });
    impl_->thread.join();
}

void TcpSeatLink::send(net::ByteView message) {
    // Framed here, on the caller's thread, so the handler owns its bytes and the view may end with
    // the call.
    asio::post(impl_->io, [impl = impl_, framed = net::frameForStream(message)]() mutable {
        impl->queue(std::move(framed));
    });
}

bool TcpSeatLink::take(net::Bytes& message) {
    bool resume = false;
    {
        const std::lock_guard lock(impl_->mutex);
        if (impl_->inbox.empty()) return false;
        message = std::move(impl_->inbox.front());
        impl_->inbox.pop_front();
        // Reading starts again at an empty inbox, not at the first free place, so a slow loop does
        // not stop and start it for each message.
        if (impl_->paused && impl_->inbox.empty()) {
            impl_->paused = false;
            resume = true;
        }
    }
    if (resume) asio::post(impl_->io, [impl = impl_] { impl->readIfRoom(); });
    return true;
}

// Broken once every message that came before the break has been taken: the host's bye is read
// before the link is found gone.
bool TcpSeatLink::broken() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->broken && impl_->inbox.empty();
}

}  // namespace quorx::seats
