#include "ferrymate/link/link_wake.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>

namespace pf {
namespace {

// Read by the signal handler: lock-free atomics, never a lock.
std::atomic<int> g_descriptor{-1};
static_assert(std::atomic<int>::is_always_lock_free);
// Set after the descriptor is written, so that a wait's every turn need not
// read the descriptor to learn that nobody woke the link.
std::atomic<bool> g_woken{false};
static_assert(std::atomic<bool>::is_always_lock_free);

} // namespace

int LinkWakeDescriptor() noexcept {
    static std::once_flag made;
    std::call_once(made, [] { g_descriptor = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); });
    return g_descriptor;
}

void WakeLink() noexcept {
    const int descriptor = g_descriptor;
    if (descriptor < 0)
        return;
    const int saved = errno; // a signal handler leaves errno as it found it
    const std::uint64_t one = 1;
    (void)!::write(descriptor, &one, sizeof one);
    g_woken = true;
    errno = saved;
}

bool TakeLinkWake() noexcept {
    const int descriptor = g_descriptor;
    if (descriptor < 0 || !g_woken.exchange(false))
        return false;
    std::uint64_t count = 0;
    return ::read(descriptor, &count, sizeof count) == static_cast<ssize_t>(sizeof count) && count > 0;
}

} // namespace pf
