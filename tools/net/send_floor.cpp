// The least a host of nine seats can do in a match with no player, for tools/network_usage.sh
// floor: a thread that wakes each PC tick (18.2 times a second) and writes a 60-byte message to
// each of SOCKETS loopback TCP connections (TCP_NODELAY), and nothing else; a child process
// reads them all, as seats would. Prints the writing thread's CPU, which is what the host's
// network thread cannot go below on this machine.
// Usage: send_floor SOCKETS SECONDS
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

namespace {

constexpr double PC_TICK_SECONDS = 65536.0 / 1193182.0;
constexpr std::size_t MESSAGE_BYTES = 60;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Reads every connection until all of them end.
void readAll(const std::vector<int>& sockets) {
    std::vector<pollfd> polled;
    for (int fd : sockets) polled.push_back(pollfd{fd, POLLIN, 0});
    std::array<char, 65536> buffer{};
    std::size_t open = polled.size();
    while (open > 0 && poll(polled.data(), polled.size(), -1) > 0)
        for (pollfd& each : polled)
            if (each.fd >= 0 && (each.revents & (POLLIN | POLLHUP)) &&
                read(each.fd, buffer.data(), buffer.size()) <= 0) {
                each.fd = -1;
                --open;
            }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: send_floor SOCKETS SECONDS\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const double seconds = std::atof(argv[2]);
    std::vector<int> senders;
    std::vector<int> readers;
    for (int i = 0; i < count; ++i) {
        // A TCP connection over loopback, as a seat's: a listener on a port of the system's.
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener, 1) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return 1;
        const int reader = socket(AF_INET, SOCK_STREAM, 0);
        if (connect(reader, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return 1;
        const int sender = accept(listener, nullptr, nullptr);
        close(listener);
        const int one = 1;
        setsockopt(sender, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        senders.push_back(sender);
        readers.push_back(reader);
    }
    const pid_t child = fork();
    if (child == 0) {
        for (int fd : senders) close(fd);
        readAll(readers);
        _exit(0);
    }
    for (int fd : readers) close(fd);

    const std::array<char, MESSAGE_BYTES> message{};
    long writes = 0;
    const auto start = std::chrono::steady_clock::now();
    const double cpuBefore = threadCpuSeconds();
    for (long tick = 1; tick * PC_TICK_SECONDS < seconds; ++tick) {
        std::this_thread::sleep_until(
            start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(tick * PC_TICK_SECONDS)));
        for (int fd : senders)
            if (send(fd, message.data(), message.size(), MSG_NOSIGNAL) > 0) ++writes;
    }
    const double cpu = threadCpuSeconds() - cpuBefore;
    for (int fd : senders) close(fd);
    waitpid(child, nullptr, 0);
    std::printf("%d sockets, %.1f writes a second: %.3f %% of one core, %.1f us a write\n", count,
                static_cast<double>(writes) / seconds, 100 * cpu / seconds,
                1e6 * cpu / static_cast<double>(writes > 0 ? writes : 1));
    return 0;
}
