#pragma once
// Code run in a forked child of the test process: as another user, or as
// another program holding a device while the test looks on.

#include <functional>
#include <string>
#include <sys/types.h>

namespace pf::test {

// Runs `body` in a child process and returns the text it returned ("" when
// the child died). The child ends with _exit, running no destructors of the
// test's objects.
std::string runInChild(const std::function<std::string()>& body);

// A child that runs `take` (which acquires something and returns true on
// success), then waits until this object is destroyed; the child exits then.
class ChildHolding {
  public:
    explicit ChildHolding(const std::function<bool()>& take);
    ~ChildHolding();
    ChildHolding(const ChildHolding&) = delete;
    ChildHolding& operator=(const ChildHolding&) = delete;

    pid_t pid() const { return m_pid; }
    // Whether `take` succeeded in the child.
    bool holding() const { return m_holding; }

  private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_holding = false;
};

// Makes the calling process the unprivileged user nobody (group nogroup, no
// supplementary groups); false when that fails, as it does unless the
// process runs as root.
bool dropPrivileges();

} // namespace pf::test
