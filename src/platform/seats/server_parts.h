#pragma once
// The seat server's insides, on the network's thread: the listener, a first look at each new
// connection (a seat's message or an HTTP request), the HTTP replies, and the seats over TCP
// and over WebSocket. Only the seat server's own sources include this.
// Boost 1.74's Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "platform/net/messages.h"
#include "platform/net/stream_framing.h"
#include "platform/seats/seat_hub.h"
#include "platform/seats/seat_pad.h"
#include "platform/seats/seat_pages.h"
#include "platform/seats/seat_server.h"

namespace quorx::seats {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

class Seat;

// A place among the connections still in their handshake or HTTP, held from the connection's
// first byte until it is seated or gone; it moves along with the connection.
class WaitingPlace {
  public:
    WaitingPlace() = default;
    // The count is shared, not the server's own, since the last connections go only as the
    // network's context is torn down, after the rest of the server.
    explicit WaitingPlace(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }
    WaitingPlace(WaitingPlace&&) noexcept = default;
    WaitingPlace& operator=(WaitingPlace&&) noexcept = default;
    ~WaitingPlace() { release(); }
    void release() {
        if (count_) --*count_;
        count_.reset();
    }

  private:
    std::shared_ptr<int> count_;
};

struct SeatServer::Impl {
    explicit Impl(ServerConfig config);

    void accept();
    void admit(tcp::socket socket);
    // Whether a seat of this kind may sit now; if so it is counted.
    bool takeSeat(net::SeatKind kind);
    void seated(const std::shared_ptr<Seat>& seat);
    void gone(Seat& seat);
    // The newest page is there: every seat sends what it can.
    void pageChanged();
    // Ticks the seat from now on, until it is closed.
    void watch(const std::shared_ptr<Seat>& seat);
    void tickLater();
    void tick();
    void shutDown();
    void awaitFarewells(Clock::time_point until);

    ServerConfig config;
    asio::io_context io;
    tcp::acceptor acceptor;
    uint16_t port = 0;  // the one listened on
    SeatHub hub;
    SeatPages pages{hub};
    std::set<std::shared_ptr<Seat>> seats;
    int players = 0;
    int watchers = 0;
    std::shared_ptr<int> waiting = std::make_shared<int>(0);
    int closing = 0;  // seats that were told bye and are not closed yet
    std::atomic<int> taken{0};
    std::atomic<bool> noticePending{false};
    bool shuttingDown = false;
    asio::steady_timer shutdownTimer;
    // One timer for every connection that is a seat, or on its way to one: a wake-up of the
    // network's thread for all of them, not one each. It runs only while there are some.
    asio::steady_timer tickTimer;
    std::vector<std::weak_ptr<Seat>> ticked;
    bool ticking = false;
    std::thread thread;
    // The machine's thread alone:
    SeatPad pad;
    SeatHub::Input input;
};

// A seat, whatever carries it: the handshake, the limits, the pages and the keys.
class Seat : public std::enable_shared_from_this<Seat> {
  public:
    Seat(SeatServer::Impl& server, WaitingPlace place);
    virtual ~Seat() = default;

    // Reads from now on, with the handshake's time running.
    void start();
    // Sends what is due: a message waiting, else the page's changes.
    void sendWhatIsDue();
    // Says why the seat ends, then closes.
    void bye(net::ByeReason reason, std::string text);
    bool isSeated() const { return state_ == State::SEATED; }
    bool isClosed() const { return state_ == State::CLOSED; }
    // The handshake's time, the silence and the ping, checked at `now`.
    void tick(Clock::time_point now);
    net::SeatKind kind() const { return kind_; }

  protected:
    virtual void writeMessage(const net::Bytes& message) = 0;  // calls written() when done
    virtual void readMore() = 0;  // calls onMessage() for each message, failed() at the end
    // Graceful: after a bye was written (a WebSocket then closes with its own handshake).
    virtual void closeTransport(bool graceful) = 0;
    void written(beast::error_code error);
    // Handles one message; false when the seat is ending and reads no more.
    bool onMessage(net::ByteView bytes);
    void failed();
    SeatServer::Impl& server_;

  private:
    enum class State { HANDSHAKE, SEATED, CLOSING, CLOSED };
    void onHello(const net::Hello& hello);
    void onKey(const net::Key& key);
    void queue(net::Bytes message);
    bool overRate();
    void close(bool graceful = false);

    WaitingPlace place_;
    State state_ = State::HANDSHAKE;
    net::SeatKind kind_ = net::SeatKind::Watcher;
    Clock::time_point startedAt_;
    Clock::time_point heardAt_;
    Clock::time_point sentAt_;
    Clock::time_point rateWindow_;
    int rateCount_ = 0;
    bool writing_ = false;
    bool closeWhenWritten_ = false;
    std::deque<net::Bytes> outbox_;  // a few messages at most: the welcome, a ping, the bye
    Shot sent_;                      // the page as this seat has it; none before the first
};

class TcpSeat : public Seat {
  public:
    TcpSeat(SeatServer::Impl& server, WaitingPlace place, beast::tcp_stream stream,
            net::Bytes firstBytes);
    // Takes the bytes that came with the first look, then reads on.
    void begin();

  private:
    void writeMessage(const net::Bytes& message) override;
    void readMore() override;
    void closeTransport(bool graceful) override;
    bool take(net::ByteView bytes);

    beast::tcp_stream stream_;
    net::Bytes first_;
    net::StreamReader reader_;
    std::array<uint8_t, 4096> buffer_{};
    net::Bytes out_;
};

class WebSocketSeat : public Seat {
  public:
    WebSocketSeat(SeatServer::Impl& server, WaitingPlace place, beast::tcp_stream stream);
    void accept(http::request<http::string_body> request);

  private:
    void writeMessage(const net::Bytes& message) override;
    void readMore() override;
    void closeTransport(bool graceful) override;

    websocket::stream<beast::tcp_stream> socket_;
    beast::flat_buffer buffer_;
    net::Bytes out_;
};

// A connection's first bytes: a seat's message starts with 0 (its length), HTTP with a letter.
class FirstLook : public std::enable_shared_from_this<FirstLook> {
  public:
    FirstLook(SeatServer::Impl& server, WaitingPlace place, tcp::socket socket);
    void start();

  private:
    SeatServer::Impl& server_;
    WaitingPlace place_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
};

// One HTTP request and its answer: the page's files, or the browser seat's WebSocket.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    HttpSession(SeatServer::Impl& server, WaitingPlace place, beast::tcp_stream stream,
                beast::flat_buffer buffer);
    void start();

  private:
    void answer(http::request<http::string_body> request);
    void reply(http::status status, std::string contentType, std::string body, bool headOnly);

    SeatServer::Impl& server_;
    WaitingPlace place_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    http::request_parser<http::string_body> parser_;
    http::response<http::string_body> response_;
};

}  // namespace quorx::seats
