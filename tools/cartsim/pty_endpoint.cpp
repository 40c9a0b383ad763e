/*
 * Opens a pseudo-terminal pair and holds both ends until destruction. It also manages an optional
 * symbolic link to the slave. Each failing system call becomes std::runtime_error carrying errno's
 * text.
 */
#include "tools/cartsim/pty_endpoint.h"

#include "tools/cartsim/serial_device.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace cartsim {

namespace {

// errno is read at the throw, so this must follow the failing call directly. linkAt sets EEXIST
// first because its lstat call succeeded.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + " (" + std::strerror(errno) + ")");
}

void setRaw(int fd) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        fail("cannot read the pseudo-terminal's settings");
    }
    makeRaw(t);
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        fail("cannot set the pseudo-terminal's settings");
    }
}

} // namespace

PtyEndpoint::PtyEndpoint() {
    // With O_NONBLOCK, a read of the master returns EAGAIN instead of hanging. O_NOCTTY keeps it
    // from becoming this process's controlling terminal.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0) {
        fail("cannot open a pseudo-terminal");
    }
    try {
        if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
            fail("cannot unlock the pseudo-terminal");
        }
        char name[256] = {};
        if (::ptsname_r(m_master, name, sizeof name) != 0) {
            fail("cannot name the pseudo-terminal");
        }
        m_slavePath = name;
        m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_slave < 0) {
            fail("cannot open " + m_slavePath);
        }
        setRaw(m_slave);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the descriptors opened so far
        // are closed here.
        if (m_slave >= 0) {
            ::close(m_slave);
        }
        ::close(m_master);
        throw;
    }
}

PtyEndpoint::~PtyEndpoint() {
    // Another simulator started since may have taken the link over: it is
    // removed only while it still leads to this pseudo-terminal.
    if (!m_linkPath.empty() && linkLeadsHere()) {
        ::unlink(m_linkPath.c_str());
    }
    ::close(m_slave);
    ::close(m_master);
}

bool PtyEndpoint::linkLeadsHere() const {
    std::array<char, PATH_MAX> target{};
    const ssize_t length = ::readlink(m_linkPath.c_str(), target.data(), target.size() - 1);
    // readlink adds no terminating NUL, so only the returned length is compared with the slave
    // path.
    return length > 0 && std::string_view(target.data(), static_cast<std::size_t>(length)) == m_slavePath;
}

void PtyEndpoint::linkAt(const std::string& linkPath) {
    struct stat st {};
    // lstat looks at the link itself, so a link whose target is gone is still replaced rather than
    // refused.
    if (::lstat(linkPath.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            errno = EEXIST;
            fail("will not replace " + linkPath + ", which is not a symbolic link");
        }
        ::unlink(linkPath.c_str());
    }
    if (::symlink(m_slavePath.c_str(), linkPath.c_str()) != 0) {
        fail("cannot make the link " + linkPath);
    }
    // The path is recorded only after success, so the destructor never removes a file this object
    // did not link.
    m_linkPath = linkPath;
}

} // namespace cartsim
