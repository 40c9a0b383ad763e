/*
 * Runs code in forked children that report back over pipes: runInChild collects the string the
 * child writes before _exit, and ChildHolding keeps a child alive until the parent closes its end
 * of a second pipe.
 */
#include "tests/support/forked_child.h"

#include "tests/support/pty_pair.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace pf::test {
namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

std::string readToEnd(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t count; (count = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(count));
    return text;
}

void reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

std::string runInChild(const std::function<std::string()>& body) {
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        writeAll(ends[1], body());
        ::_exit(0);
    }
    ::close(ends[1]);
    // readToEnd sees end of file only because the parent closed its own write end first; with it
    // open the read would block for ever.
    std::string text = pid > 0 ? readToEnd(ends[0]) : std::string();
    ::close(ends[0]);
    if (pid > 0)
        reap(pid);
    return text;
}

ChildHolding::ChildHolding(const std::function<bool()>& take) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0)
        return;
    if (::pipe(release) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        writeAll(ready[1], take() ? "1" : "0");
        ::close(ready[1]);
        char byte;
        (void)::read(release[0], &byte, 1); // returns when the parent closes its end
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_release = release[1];
    // Blocks until the child has run take and closed ready; m_holding stays false when fork failed
    // or take returned false.
    m_holding = m_pid > 0 && readToEnd(ready[0]) == "1";
    ::close(ready[0]);
}

ChildHolding::~ChildHolding() {
    if (m_release >= 0)
        ::close(m_release);
    if (m_pid > 0)
        reap(m_pid);
}

bool dropPrivileges() {
    // The order matters: groups must be dropped while still root, since after setuid the process
    // can no longer change them.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNogroup) == 0 && ::setuid(kNobody) == 0;
}

} // namespace pf::test
