// The browser's seat: the same messages, one in each binary WebSocket frame at /seat.
#include <utility>  // before Boost 1.74's Asio, which uses std::exchange without it

#include <gtest/gtest.h>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "platform/net/page_update.h"
#include "platform/seats/seat_server.h"

namespace quorx::seats {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// A blocking client on the local machine: the constructor connects, upgrades at /seat and chooses
// binary frames, so send() writes one encoded message as one WebSocket message, and next() waits
// for one and decodes it.
struct WebSocketClient {
    explicit WebSocketClient(uint16_t port) {
        beast::get_lowest_layer(socket).expires_after(std::chrono::seconds(3));
        beast::get_lowest_layer(socket).connect(
            tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        socket.handshake("127.0.0.1", "/seat");
        socket.binary(true);
    }
    void send(const net::Bytes& message) { socket.write(asio::buffer(message)); }
    std::optional<net::Message> next() {
        // The read appends to the buffer, so without emptying it the previous message would stand
        // in front of the new one.
        buffer.consume(buffer.size());
        beast::error_code error;
        socket.read(buffer, error);
        // A closed connection and a failed read both end as nullopt, which the ASSERT_TRUE checks
        // of the test catch before the value is used.
        if (error) return std::nullopt;
        const auto data = buffer.cdata();
        last.assign(static_cast<const uint8_t*>(data.data()),
                    static_cast<const uint8_t*>(data.data()) + data.size());
        return net::decodeMessage(last);
    }

    asio::io_context io;
    // Built on io, so it must be declared after it: members are constructed in this order and
    // destroyed in reverse.
    websocket::stream<beast::tcp_stream> socket{io};
    beast::flat_buffer buffer;
    net::Bytes last;
};

TEST(WebSocketSeat, BrowserSeatsInBinaryFramesAndTextIsRefused) {
    ServerConfig config;
    config.address = "127.0.0.1";
    config.code = "abc";
    SeatServer server(config);
    TextPage page;
    page.setCell(3, 4, 'Q', 0x1E);
    // Shown before anyone connects, so the update after the Welcome has to turn a default TextPage
    // into this page, the Q cell included.
    server.show(pc::Frame{page, 0, 0});

    WebSocketClient browser(server.port());
    browser.send(net::encode(net::Hello{net::PROTOCOL_VERSION, net::SeatKind::Watcher, "abc"}));
    auto welcome = browser.next();
    ASSERT_TRUE(welcome && std::holds_alternative<net::Welcome>(*welcome));
    auto update = browser.next();
    ASSERT_TRUE(update && std::holds_alternative<net::PageUpdate>(*update));
    TextPage seen;
    net::applyUpdate(std::get<net::PageUpdate>(*update), seen);
    EXPECT_EQ(seen.bytes(), page.bytes());

    WebSocketClient texter(server.port());
    // Replaces the binary mode set by the constructor, so the next write goes out as a text frame.
    texter.socket.text(true);
    texter.socket.write(asio::buffer(std::string("hello")));
    auto bye = texter.next();
    ASSERT_TRUE(bye && std::holds_alternative<net::Bye>(*bye));
    EXPECT_EQ(std::get<net::Bye>(*bye).reason, net::ByeReason::Malformed);
}

}  // namespace
}  // namespace quorx::seats
