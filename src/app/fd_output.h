#pragma once
// An output stream's buffer that writes straight to a file descriptor, unbuffered, for the
// command line's answers and errors. The standard streams (std::cout, std::cerr) would bring
// <iostream>, whose start-up builds the library's locales for every run, a third of the memory
// a game in the terminal holds; this builds nothing until a stream is made over it.
#include <ostream>
#include <streambuf>

namespace quorx::app {

class FdOutput : public std::streambuf {
  public:
    explicit FdOutput(int fd) : fd_(fd) {}

  protected:
    // A write that fails leaves errno as write(2) set it and the stream failed.
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int_type overflow(int_type c) override;

  private:
    int fd_;
};

// Standard output and standard error as streams over FdOutput, for as long as it lives.
struct StandardStreams {
    FdOutput outBuffer{1};
    FdOutput errBuffer{2};
    std::ostream out{&outBuffer};
    std::ostream err{&errBuffer};
};

}  // namespace quorx::app
