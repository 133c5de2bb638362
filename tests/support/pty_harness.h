#pragma once
// For tests: a child process on a pseudo-terminal, with the test as the terminal on the master
// side. The child is a session leader with the pty as its controlling terminal, so that resizes,
// Ctrl+C and Ctrl+Z reach it as they would from a real terminal.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace quorx::terminal::testing {

class PtyChild {
  public:
    // Runs body(slaveFd) in a child on a new pty of the given size; its result is the exit
    // status.
    PtyChild(const std::function<int(int)>& body, int rows = 25, int columns = 80) {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(columns);
        int slave = -1;
        if (openpty(&master_, &slave, nullptr, nullptr, &ws) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(master_);
            setsid();
            ioctl(slave, TIOCSCTTY, 0);
            dup2(slave, 0);
            dup2(slave, 1);
            _exit(body(slave));
        }
        close(slave);
    }
    ~PtyChild() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    int master() const { return master_; }

    void send(std::string_view bytes) const {
        if (::write(master_, bytes.data(), bytes.size()) < 0) return;
    }
    // Writes all of `bytes` while reading what the child writes, so that neither side can block
    // the other however much there is. False if the child went away or timeoutMs passed.
    bool sendAll(std::string_view bytes, int timeoutMs = 30000) {
        const int flags = fcntl(master_, F_GETFL);
        fcntl(master_, F_SETFL, flags | O_NONBLOCK);
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!bytes.empty() && std::chrono::steady_clock::now() < end) {
            pollfd p{master_, POLLIN | POLLOUT, 0};
            if (poll(&p, 1, 100) < 0 || (p.revents & (POLLHUP | POLLERR))) break;
            if (p.revents & POLLIN) readSome(0);
            if (!(p.revents & POLLOUT)) continue;
            ssize_t n = ::write(master_, bytes.data(), std::min<std::size_t>(bytes.size(), 1024));
            if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        fcntl(master_, F_SETFL, flags);
        return bytes.empty();
    }
    // The child's resident memory in bytes, from /proc; 0 if it cannot be read.
    long residentBytes() const {
        std::ifstream statm("/proc/" + std::to_string(pid_) + "/statm");
        long size = 0, resident = 0;
        if (!(statm >> size >> resident)) return 0;
        return resident * sysconf(_SC_PAGESIZE);
    }
    // Reads what the child writes until `text` has come (true) or timeoutMs have passed.
    bool readUntil(std::string_view text, int timeoutMs = 5000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (output_.find(text, searched_) == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !readSome(static_cast<int>(left.count()))) return false;
        }
        searched_ = output_.find(text, searched_) + text.size();
        return true;
    }
    // Reads for a while, keeping everything.
    void drain(int timeoutMs) {
        while (readSome(timeoutMs)) {
        }
    }
    // Everything the child wrote so far, and what came after the last readUntil match.
    const std::string& output() const { return output_; }
    std::string sinceMatch() const { return output_.substr(searched_); }
    void markRead() { searched_ = output_.size(); }

    // The terminal's modes as the child left them.
    termios modes() const {
        termios t{};
        tcgetattr(master_, &t);
        return t;
    }
    // The terminal goes away, as when its window is closed.
    void closeMaster() {
        close(master_);
        master_ = -1;
    }
    void resize(int rows, int columns) const {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(columns);
        ioctl(master_, TIOCSWINSZ, &ws);
    }

    // Waits for the child to stop (true) or until timeoutMs, reading its output meanwhile.
    bool waitStopped(int timeoutMs = 5000) { return waitFor(WUNTRACED, timeoutMs) && stopped_; }
    // Waits for the child to end; its wait status, or -1 after timeoutMs.
    int waitExit(int timeoutMs = 5000) {
        if (!waitFor(0, timeoutMs)) return -1;
        return status_;
    }

    // Waits for the child to end without reading what it writes, as a terminal that has stopped
    // reading; its wait status, or -1 after timeoutMs.
    int waitExitUnread(int timeoutMs) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                status_ = status;
                return status;
            }
            usleep(5000);
        }
        return -1;
    }

  private:
    bool readSome(int timeoutMs) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0 || !(p.revents & POLLIN)) return false;
        char buffer[4096];
        ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    bool waitFor(int options, int timeoutMs) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            readSome(5);
            int status = 0;
            pid_t got = waitpid(pid_, &status, WNOHANG | options);
            if (got == pid_) {
                stopped_ = WIFSTOPPED(status);
                if (!stopped_) reaped_ = true;
                status_ = status;
                readSome(20);
                return true;
            }
        }
        return false;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    bool reaped_ = false;
    bool stopped_ = false;
    int status_ = 0;
    std::string output_;
    std::size_t searched_ = 0;
};

}  // namespace quorx::terminal::testing
