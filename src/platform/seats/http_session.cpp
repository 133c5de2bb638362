// A new connection's first look, and HTTP: the browser page's files and its seat's WebSocket.
// Boost.Beast parses the requests (with limits on the header and the body); nothing that comes
// this way reaches the game but a WebSocket seat's messages.
#include <fstream>
#include <iterator>

#include "platform/seats/page_files.h"
#include "platform/seats/server_parts.h"

namespace quorx::seats {

namespace {

constexpr std::size_t HEADER_LIMIT = 8192;
constexpr std::size_t BODY_LIMIT = 1024;
constexpr std::size_t LARGEST_PAGE_FILE = 16 * 1024 * 1024;
constexpr std::string_view SEAT_PATH = "/seat";

// Gives the whole file or nothing: one that is missing, cannot be measured, is over 16 MiB or
// reads shorter than its measured size counts as absent. The size is checked before the buffer is
// allocated, so an oversized file costs no memory.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, so the sign is tested before the cast to an unsigned type.
    if (size < 0 || static_cast<std::size_t>(size) > LARGEST_PAGE_FILE) return std::nullopt;
    in.seekg(0);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), size)) return std::nullopt;
    return text;
}

}  // namespace

FirstLook::FirstLook(SeatServer::Impl& server, WaitingPlace place, tcp::socket socket)
    : server_(server), place_(std::move(place)), stream_(std::move(socket)) {}

// Tells the two protocols apart by the first byte: zero makes the connection a TcpSeat, anything
// else an HttpSession, as an HTTP request starts with a method's name. The bytes already read are
// handed on with the stream, because the socket will not give them again.
void FirstLook::start() {
    // The first bytes and an HTTP request come within the handshake's time.
    stream_.expires_after(
        std::chrono::microseconds(static_cast<int64_t>(server_.config.limits.handshakeMicros)));
    stream_.async_read_some(buffer_.prepare(512), [self = shared_from_this()](
                                                      beast::error_code error, std::size_t count) {
        if (error || count == 0) return;  // closed, or nothing in time: the connection goes
        // prepare only reserves room; the bytes can be read through cdata and size once they are
        // committed.
        self->buffer_.commit(count);
        const auto* first = static_cast<const uint8_t*>(self->buffer_.cdata().data());
        if (first[0] == 0) {
            net::Bytes bytes(first, first + self->buffer_.size());
            // Lifts the handshake's deadline, which would otherwise go with the stream into the
            // seat.
            self->stream_.expires_never();
            auto seat = std::make_shared<TcpSeat>(self->server_, std::move(self->place_),
                                                  std::move(self->stream_), std::move(bytes));
            seat->begin();
        } else {
            // The deadline is left running here, so the full request must arrive within the same
            // handshake time, not a new one.
            std::make_shared<HttpSession>(self->server_, std::move(self->place_),
                                          std::move(self->stream_), std::move(self->buffer_))
                ->start();
        }
    });
}

HttpSession::HttpSession(SeatServer::Impl& server, WaitingPlace place, beast::tcp_stream stream,
                         beast::flat_buffer buffer)
    : server_(server),
      place_(std::move(place)),
      stream_(std::move(stream)),
      buffer_(std::move(buffer)) {
    // A header over 8192 bytes or a body over 1024 makes the read fail, and start answers that
    // with bad_request.
    parser_.header_limit(HEADER_LIMIT);
    parser_.body_limit(BODY_LIMIT);
}

void HttpSession::start() {
    // The bytes FirstLook read are still in buffer_ and are parsed before the socket is read
    // again.
    http::async_read(stream_, buffer_, parser_,
                     [self = shared_from_this()](beast::error_code error, std::size_t) {
                         // Nobody is left to answer in these cases: on a timeout Beast closes the
                         // socket, and end_of_stream means the peer closed without sending a
                         // request.
                         if (error == beast::error::timeout || error == http::error::end_of_stream)
                             return;
                         if (error) {
                             self->reply(http::status::bad_request, "text/plain; charset=utf-8",
                                         "This is a QUORX host: it answers its page's requests "
                                         "and its seats' messages, nothing else.\n",
                                         false);
                             return;
                         }
                         self->answer(self->parser_.release());
                     });
}

// The order of the cases matters: a WebSocket handshake is itself a GET for /seat, so the upgrade
// is tested before the plain request for that path, which gets JSON.
void HttpSession::answer(http::request<http::string_body> request) {
    // A view into the request, so it must not be used after the request is moved into accept.
    const std::string_view target(request.target().data(), request.target().size());
    if (websocket::is_upgrade(request)) {
        if (target != SEAT_PATH) {
            reply(http::status::not_found, "text/plain; charset=utf-8",
                  "The seats' WebSocket is at /seat.\n", false);
            return;
        }
        stream_.expires_never();
        std::make_shared<WebSocketSeat>(server_, std::move(place_), std::move(stream_))
            ->accept(std::move(request));
        return;
    }
    const bool head = request.method() == http::verb::head;
    if (request.method() != http::verb::get && !head) {
        reply(http::status::method_not_allowed, "text/plain; charset=utf-8",
              "Only GET and HEAD are answered here.\n", false);
        return;
    }
    // The page asks here whether a quorx host served it (and so takes a seat, not a game).
    if (target.substr(0, target.find('?')) == SEAT_PATH) {
        reply(http::status::ok, "application/json",
              "{\"quorx\":\"host\",\"version\":" + std::to_string(net::PROTOCOL_VERSION) + "}\n",
              head);
        return;
    }
    const std::optional<PageFile> file = pageFileFor(target);
    if (!file) {
        reply(http::status::not_found, "text/plain; charset=utf-8", "No such file here.\n", head);
        return;
    }
    // The path is built from the name in the page file's entry, not from the request's target; an
    // empty folder setting means no file is read at all.
    const std::string& folder = server_.config.pageFolder;
    std::optional<std::string> body =
        folder.empty() ? std::nullopt : readFile(folder + "/" + file->name);
    if (body) {
        reply(http::status::ok, file->contentType, std::move(*body), head);
    } else if (file->name == "index.html") {
        // A missing index.html is still answered with ok and a substitute text, while other
        // missing files give not_found.
        reply(http::status::ok, file->contentType, noPageText(), head);
    } else {
        reply(http::status::not_found, "text/plain; charset=utf-8", "No such file here.\n", head);
    }
}

// One answer a connection, then it closes: a page's few files cost a few connections.
void HttpSession::reply(http::status status, std::string contentType, std::string body,
                        bool headOnly) {
    response_ = http::response<http::string_body>(status, 11);
    response_.set(http::field::server, "quorx");
    response_.set(http::field::content_type, contentType);
    response_.set(http::field::cache_control, "no-cache");
    response_.set(http::field::connection, "close");
    response_.set("X-Content-Type-Options", "nosniff");
    // Measured before the body is moved, and set by hand below, so that a HEAD answer states the
    // length a GET would have: a 500-byte file gives a length of 500 with an empty body.
    const std::size_t length = body.size();
    if (!headOnly) response_.body() = std::move(body);
    response_.content_length(length);
    response_.keep_alive(false);
    // The write only refers to response_, which is why it is a member: it must stay in place until
    // the handler runs, and the captured self keeps the session alive until then.
    http::async_write(stream_, response_,
                      [self = shared_from_this()](beast::error_code, std::size_t) {
                          // Shutting down the sending side tells the client the answer is
                          // complete; an error is ignored because the client may have closed
                          // first.
                          beast::error_code ignored;
                          self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                      });
}

}  // namespace quorx::seats
