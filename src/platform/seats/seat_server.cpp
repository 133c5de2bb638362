#include "platform/seats/seat_server.h"

#include <algorithm>
#include <stdexcept>

#include "platform/seats/server_parts.h"

namespace quorx::seats {

namespace {

// How long the host waits, as it ends, for its seats to hear so.
constexpr auto FAREWELL_WAIT = std::chrono::milliseconds(500);
constexpr int SEND_BUFFER_BYTES = 64 * 1024;
constexpr auto FAREWELL_POLL = std::chrono::milliseconds(5);
constexpr auto TICK = std::chrono::milliseconds(250);

std::string endpointText(const std::string& address, uint16_t port) {
    const bool v6 = address.find(':') != std::string::npos;
    return (v6                ? "[" + address + "]"
            : address.empty() ? std::string("*")
                              : address) +
           ":" + std::to_string(port);
}

tcp::endpoint listenEndpoint(const ServerConfig& config) {
    if (config.address.empty()) return tcp::endpoint(tcp::v6(), config.port);
    beast::error_code error;
    const asio::ip::address address = asio::ip::make_address(config.address, error);
    if (error)
        throw std::runtime_error("cannot listen on " + endpointText(config.address, config.port) +
                                 ": not a numeric address");
    return tcp::endpoint(address, config.port);
}

}  // namespace

SeatServer::Impl::Impl(ServerConfig configuration)
    : config(std::move(configuration)),
      acceptor(io),
      hub(config.wake),
      shutdownTimer(io),
      tickTimer(io) {
    tcp::endpoint endpoint = listenEndpoint(config);
    beast::error_code error;
    acceptor.open(endpoint.protocol(), error);
    // Every address: IPv6 and IPv4 on one socket, or IPv4 alone where the system has no IPv6.
    if (error && config.address.empty()) {
        endpoint = tcp::endpoint(tcp::v4(), config.port);
        error.clear();
        acceptor.open(endpoint.protocol(), error);
    } else if (!error && config.address.empty()) {
        acceptor.set_option(asio::ip::v6_only(false), error);
    }
    if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error)
        throw std::runtime_error("cannot listen on " + endpointText(config.address, config.port) +
                                 ": " + error.message());
    // Read once, here: the acceptor is the network thread's from now on.
    port = acceptor.local_endpoint(error).port();
}

void SeatServer::Impl::accept() {
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted || shuttingDown) return;
        if (!error) admit(std::move(socket));
        accept();
    });
}

// Over the limit of waiting connections, a connection is closed at once: it cost nothing yet.
void SeatServer::Impl::admit(tcp::socket socket) {
    if (*waiting >= config.limits.waitingConnections) return;  // the socket closes as it goes
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);  // a page's changes go out at once
    // A seat that falls behind should get the newest page, not pages queued in the system.
    socket.set_option(asio::socket_base::send_buffer_size(SEND_BUFFER_BYTES), ignored);
    std::make_shared<FirstLook>(*this, WaitingPlace(waiting), std::move(socket))->start();
}

bool SeatServer::Impl::takeSeat(net::SeatKind kind) {
    int& count = kind == net::SeatKind::Player ? players : watchers;
    const int limit =
        kind == net::SeatKind::Player ? config.limits.players : config.limits.watchers;
    if (count >= limit) return false;
    ++count;
    ++taken;
    return true;
}

void SeatServer::Impl::seated(const std::shared_ptr<Seat>& seat) {
    seats.insert(seat);
}

void SeatServer::Impl::gone(Seat& seat) {
    const auto found =
        std::find_if(seats.begin(), seats.end(),
                     [&](const std::shared_ptr<Seat>& s) { return s.get() == &seat; });
    if (found == seats.end()) return;
    const std::shared_ptr<Seat> keep = *found;  // lives to the end of this call
    seats.erase(found);
    if (seat.kind() == net::SeatKind::Player) {
        --players;
        hub.playerLeft();
    } else {
        --watchers;
    }
    --taken;
}

void SeatServer::Impl::pageChanged() {
    noticePending = false;
    for (const std::shared_ptr<Seat>& seat : seats) seat->sendWhatIsDue();
}

void SeatServer::Impl::watch(const std::shared_ptr<Seat>& seat) {
    ticked.push_back(seat);
    if (!ticking) tickLater();
}

void SeatServer::Impl::tickLater() {
    ticking = true;
    tickTimer.expires_after(TICK);
    tickTimer.async_wait([this](beast::error_code error) {
        if (!error) tick();
    });
}

// Four times a second while some connection is a seat or on its way: each of them checked in
// this one wake-up. With none left the timer stops, and the network's thread sleeps.
void SeatServer::Impl::tick() {
    const Clock::time_point now = Clock::now();
    // A copy: a seat that ends may leave the list, or another join it.
    const std::vector<std::weak_ptr<Seat>> all = ticked;
    for (const std::weak_ptr<Seat>& each : all)
        if (const std::shared_ptr<Seat> seat = each.lock()) seat->tick(now);
    std::erase_if(ticked, [](const std::weak_ptr<Seat>& each) {
        const std::shared_ptr<Seat> seat = each.lock();
        return !seat || seat->isClosed();
    });
    ticking = false;
    if (!ticked.empty()) tickLater();
}

void SeatServer::Impl::shutDown() {
    shuttingDown = true;
    beast::error_code ignored;
    acceptor.close(ignored);
    // A copy: a seat told bye leaves the set.
    const std::set<std::shared_ptr<Seat>> all = seats;
    for (const std::shared_ptr<Seat>& seat : all)
        seat->bye(net::ByeReason::HostQuit, "The host has ended the game.");
    awaitFarewells(Clock::now() + FAREWELL_WAIT);
}

// Until every seat has taken its bye, or the wait is over.
void SeatServer::Impl::awaitFarewells(Clock::time_point until) {
    if (closing == 0 || Clock::now() >= until) {
        io.stop();
        return;
    }
    shutdownTimer.expires_after(FAREWELL_POLL);
    shutdownTimer.async_wait([this, until](beast::error_code) { awaitFarewells(until); });
}

SeatServer::SeatServer(ServerConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {
    impl_->accept();
    impl_->thread = std::thread([this] { impl_->io.run(); });
}

SeatServer::~SeatServer() {
    asio::post(impl_->io, [this] { impl_->shutDown(); });
    impl_->thread.join();
}

uint16_t SeatServer::port() const {
    return impl_->port;
}

int SeatServer::seatsTaken() const {
    return impl_->taken;
}

// With no seat taken a frame costs one copy of the page under the lock, and no wake-up of the
// network's thread. One notice at a time: a network that lags takes the newest page when it
// gets to it.
void SeatServer::show(const pc::Frame& frame) {
    impl_->hub.publish(frame.page, frame.blinkPhase);
    if (impl_->taken == 0 || impl_->noticePending.exchange(true)) return;
    asio::post(impl_->io, [impl = impl_.get()] { impl->pageChanged(); });
}

void SeatServer::giveInput(pc::PcInput& input) {
    impl_->hub.takeInput(impl_->input);
    if (impl_->input.playerLeft || !impl_->pad.playing()) impl_->pad.release(input);
    for (const net::Key& key : impl_->input.keys) impl_->pad.give(key, input);
}

// A direction still held when the match ends is let go at the next read (giveInput).
void SeatServer::playerTwoInMatch(bool playing) {
    impl_->pad.setPlaying(playing);
}

}  // namespace quorx::seats
