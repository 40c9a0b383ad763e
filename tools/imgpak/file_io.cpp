/*
 * Reads whole files through POSIX descriptors, refusing inputs above kMaxInputBytes, and writes
 * outputs through ReplacementFile. FileDescriptor closes each descriptor it owns when it leaves
 * scope, also when an exception leaves readWholeFile.
 */
#include "tools/imgpak/file_io.h"

#include "entry/replacement_file.h"
#include "entry/same_file.h"
#include "tools/imgpak/convert_error.h"
#include "tools/imgpak/file_naming.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace imgpak {
namespace {

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close(); }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now; false when the system reports a failure (a late write error).
    bool close() {
        const int fd = m_fd;
        // The descriptor is forgotten before ::close, so the destructor never closes it a second
        // time, even after a failed close.
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

  private:
    int m_fd = -1;
};

} // namespace

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    // Reads in 64 KiB pieces held on the stack.
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        // Checked before appending, so the buffer never grows past the limit; exactly 16 MiB is
        // still accepted.
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxInputBytes) {
            pf::throwToolError("%s: the file is larger than 16 MiB\r\n", path.c_str());
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

std::vector<std::uint8_t> readInputFile(const std::string& path) {
    // The path length is checked before the file is opened.
    checkPathLength(path);
    auto bytes = readWholeFile(path);
    if (!bytes) {
        // Open and read failures alike give the one "cannot open" message.
        throw pf::ToolError(pf::cannotOpen(path));
    }
    return std::move(*bytes);
}

void refuseOverwriting(const std::string& output, const std::string& input, const char* role) {
    if (pf::isSameFile(output, input)) {
        pf::throwToolError("'%s' would overwrite the %s '%s'\r\n", output.c_str(), role, input.c_str());
    }
}

void writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    pf::ReplacementFile file(path, pf::ReplacementFile::OtherTargets::WriteInPlace);
    if (!file.open()) {
        throw pf::ToolError(pf::cannotOpen(path));
    }
    // commit() runs only after write() succeeds.
    if (!file.write(bytes) || !file.commit()) {
        pf::throwToolError("cannot write '%s' (%s)\n", path.c_str(), std::strerror(errno));
    }
}

} // namespace imgpak
