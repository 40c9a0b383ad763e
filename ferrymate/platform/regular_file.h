#pragma once
// Reading a file that must be a regular file: opened without blocking (a
// FIFO would wait for a writer forever), refused when it is a FIFO, a device,
// a socket or a folder (links are followed), and, where a bound is given,
// never read past it, so that neither a link to /dev/zero nor a huge file
// can keep a reader going.

#include <cstddef>
#include <filesystem>
#include <string>

namespace pf {

// An open regular file; closed when it goes.
class RegularFile {
  public:
    // Opens `path` for reading. When it cannot be opened or is not a regular
    // file, isOpen() is false and reason() says why (SystemReason, or
    // "通常のファイルではありません").
    explicit RegularFile(const std::filesystem::path& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const noexcept { return m_fd >= 0; }
    // The errno of the failure (0 when open, EINVAL for a file that is not
    // regular).
    int error() const noexcept { return m_error; }
    const std::string& reason() const noexcept { return m_reason; }
    int descriptor() const noexcept { return m_fd; }

    // Reads up to `size` bytes into `buffer`, retrying after a signal: the
    // count read (0 at the end), or -1 with reason() set.
    long read(void* buffer, std::size_t size);

  private:
    void fail(int error, std::string reason);

    int m_fd = -1;
    int m_error = 0;
    std::string m_reason;
};

// The whole of a regular file of at most `limit` bytes.
struct BoundedRead {
    enum class Outcome {
        Read,       // `bytes` holds the file
        Missing,    // no such file
        Unreadable, // not a regular file, or it cannot be opened or read
        TooLarge,   // more than `limit` bytes
    };
    Outcome outcome = Outcome::Missing;
    std::string bytes;
    std::string reason; // why, when not Read
};

BoundedRead ReadRegularFile(const std::filesystem::path& path, std::size_t limit);

} // namespace pf
