#pragma once
// An eventfd that another thread writes to end a wait that polls it (the terminal's): the
// network's way to wake the machine's thread.
namespace quorx::seats {

class WakeFd {
  public:
    WakeFd();  // throws std::runtime_error if the system has none to give
    ~WakeFd();
    WakeFd(const WakeFd&) = delete;
    WakeFd& operator=(const WakeFd&) = delete;

    int fd() const { return fd_; }
    // Safe from any thread; the waiter reads the count back to 0.
    void signal() const;

  private:
    int fd_;
};

}  // namespace quorx::seats
