/*
 * Opens input files for reading, accepting only regular files. open() reports the system's reason
 * or "not a regular file", and openOrThrow and openOrExplain turn a failure into pf::ToolError.
 * The descriptor, the size taken at open time, and the device and inode are held together. The
 * device and inode let callers tell whether two inputs are the same file. Reads go through pread
 * at absolute offsets, so the type can serve as a pf::ByteSource.
 */
#include "tools/hdrgen/input_file.h"

#include "entry/tool_message.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace hdrgen {

std::optional<InputFile> InputFile::open(const std::string& path, std::string* reason) {
    const auto fail = [&](const char* why) -> std::optional<InputFile> {
        if (reason) {
            *reason = why;
        }
        return std::nullopt;
    };
    // Non-blocking, so that a pipe or device is turned down rather than waited
    // for; reads of a regular file are not affected.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return fail(std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // errno is saved before close, which may overwrite it.
        const int error = errno;
        ::close(fd);
        return fail(std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        // A folder reports the system's text for EISDIR; any other kind of file reports the fixed
        // phrase.
        return fail(S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file");
    }
    // The size is recorded here; size() keeps returning it even if the file grows or shrinks
    // later.
    return InputFile(fd, static_cast<std::uint64_t>(info.st_size), info.st_dev, info.st_ino);
}

InputFile InputFile::openOrThrow(const std::string& path) {
    auto file = open(path);
    if (!file) {
        throw pf::ToolError(pf::cannotOpen(path));
    }
    return std::move(*file);
}

InputFile InputFile::openOrExplain(const std::string& path) {
    std::string reason;
    auto file = open(path, &reason);
    if (!file) {
        throw pf::ToolError("cannot open '" + path + "' (" + reason + ")\n");
    }
    return std::move(*file);
}

InputFile::InputFile(InputFile&& other) noexcept
    : m_fd(other.m_fd), m_size(other.m_size), m_device(other.m_device), m_inode(other.m_inode) {
    // The moved-from object gets -1 so that its destructor does not close the descriptor it handed
    // over.
    other.m_fd = -1;
}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    // Swapping hands this object's old descriptor to `other`, whose destructor then closes it.
    std::swap(m_fd, other.m_fd);
    std::swap(m_size, other.m_size);
    std::swap(m_device, other.m_device);
    std::swap(m_inode, other.m_inode);
    return *this;
}

InputFile::~InputFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

// pread leaves the file position alone, so the method can be const and reads at different offsets
// do not disturb each other. It loops because a single pread may return fewer bytes than asked.
std::size_t InputFile::readAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n =
            ::pread(m_fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // End of file (0) and any other error both stop the loop; the caller sees only a short
        // count.
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

} // namespace hdrgen
