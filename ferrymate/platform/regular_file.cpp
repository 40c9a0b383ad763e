/*
 * Opens a path only when it names a regular file, and reads such a file whole up to a byte bound.
 * The RegularFile constructor ends either with an open descriptor or, through fail(), with no
 * descriptor and an errno and reason. ReadRegularFile maps ENOENT to Missing and any other open
 * failure to Unreadable, then reads in 64 KiB pieces until end of file or past the bound.
 */
#include "ferrymate/platform/regular_file.h"

#include "ferrymate/platform/system_reason.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pf {

RegularFile::RegularFile(const std::filesystem::path& path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, and O_CLOEXEC keeps the
    // descriptor out of programs this process starts.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) {
        fail(errno, SystemReason(errno));
        return;
    }
    struct stat status {};
    if (::fstat(m_fd, &status) != 0) {
        fail(errno, SystemReason(errno));
        return;
    }
    // The type is checked with fstat on the open descriptor, not on the path, so it is the type of
    // the very file that was opened.
    if (S_ISDIR(status.st_mode))
        fail(EISDIR, SystemReason(EISDIR));
    else if (!S_ISREG(status.st_mode))
        fail(EINVAL, "通常のファイルではありません");
}

RegularFile::~RegularFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// fail closes any descriptor first, so isOpen() turns false at the same time as error() and
// reason() are set.
void RegularFile::fail(int error, std::string reason) {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_error = error;
    m_reason = std::move(reason);
}

long RegularFile::read(void* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, size);
        if (got >= 0)
            return static_cast<long>(got);
        if (errno != EINTR) {
            m_reason = SystemReason(errno);
            return -1;
        }
    }
}

BoundedRead ReadRegularFile(const std::filesystem::path& path, std::size_t limit) {
    BoundedRead result;
    RegularFile file(path);
    if (!file.isOpen()) {
        result.outcome =
            file.error() == ENOENT ? BoundedRead::Outcome::Missing : BoundedRead::Outcome::Unreadable;
        result.reason = file.reason();
        return result;
    }
    // One byte past the bound tells a file that is too large, whatever its
    // size claims (a file in /proc says 0).
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const long got = file.read(buffer, sizeof buffer);
        if (got < 0) {
            result.outcome = BoundedRead::Outcome::Unreadable;
            result.reason = file.reason();
            return result;
        }
        if (got == 0)
            break;
        // Example: with a limit of 100, 60 bytes held and 50 more read gives 110, which is
        // TooLarge. A file of exactly 100 bytes is still Read.
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            result.outcome = BoundedRead::Outcome::TooLarge;
            result.reason = std::to_string(limit) + " バイトを超えています";
            return result;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    result.outcome = BoundedRead::Outcome::Read;
    result.bytes = std::move(bytes);
    return result;
}

} // namespace pf
