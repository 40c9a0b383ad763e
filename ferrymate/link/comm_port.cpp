#include "ferrymate/link/comm_port.h"

#include "ferrymate/link/device_holders.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/link_clock.h"
#include "ferrymate/link/message_pump.h"
#include "ferrymate/link/port_names.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

namespace pf {
namespace {

using std::chrono::milliseconds;

using namespace std::chrono_literals;

// The wait of ReadByte() and HasByte() without a deadline.
constexpr milliseconds kReadAttempt{20};
// How much longer than its wire time the output may take to drain.
constexpr milliseconds kDrainMargin{500};
// KeepInputFrom reads at most this many ring-fulls (2 MB): a peer that
// floods the line cannot keep it reading.
constexpr std::size_t kMaxKeepReads = 512;

std::optional<speed_t> speedFor(std::uint32_t baudRate) {
    struct Rate {
        std::uint32_t bps;
        speed_t code;
    };
    static constexpr Rate kRates[] = {{1200, B1200},     {2400, B2400},     {4800, B4800},
                                      {9600, B9600},     {19200, B19200},   {38400, B38400},
                                      {57600, B57600},   {115200, B115200}, {230400, B230400},
                                      {460800, B460800}, {921600, B921600}};
    for (const Rate& rate : kRates)
        if (rate.bps == baudRate)
            return rate.code;
    return std::nullopt;
}

// What an errno of open(2) means to the user.
PortOpenFailure openFailure(int error) {
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
        return PortOpenFailure::Missing;
    case EACCES:
    case EPERM:
    case EROFS:
        return PortOpenFailure::Permission;
    case EBUSY:
        return PortOpenFailure::Busy;
    default:
        return PortOpenFailure::Other;
    }
}

} // namespace

// Nothing of this port's is in the output queue yet, and what another
// program wrote before is not this port's to drop (on a pseudo-terminal,
// flushing output would drop it from the peer's input): only the input is
// purged.
TCommPort::TCommPort(const CommPortSettings& settings, WaitingInput waiting)
    : m_settings(settings), m_devicePath(ResolvePortName(settings.portName)) {
    openDevice();
    lockDevice();
    applyLineSettings();
    m_lowLatencyOutcome = m_lowLatency.Request(m_fd);
    if (waiting == WaitingInput::Discard && ::tcflush(m_fd, TCIFLUSH) != 0)
        failOpen(PortOpenFailure::Settings, "purge", errno);
}

TCommPort::~TCommPort() {
    closeDevice();
}

void TCommPort::openDevice() {
    if (m_devicePath.empty())
        failOpen(PortOpenFailure::NoDevice, "no device is set for " + m_settings.portName, ENOENT);
    m_fd = ::open(m_devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        const int error = errno;
        failOpen(openFailure(error), "open", error);
    }
    if (!::isatty(m_fd)) {
        const int error = errno;
        failOpen(PortOpenFailure::NotTerminal, "not a terminal", error);
    }
}

// Until the lock is held the device belongs to whoever holds it: nothing
// here may touch its queues or settings before that (see closeDevice).
void TCommPort::lockDevice() {
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK)
            failOpen(PortOpenFailure::Busy, "locked by another program", error);
        failOpen(PortOpenFailure::Other, "lock", error);
    }
    // Exclusive mode keeps out ordinary users but not root. Found set with
    // the lock free, it belongs to a program that uses the line without the
    // lock, which still has it open, or it was left by one that was killed
    // (SIGKILL) holding it: the mode outlives its last descriptor on a
    // pseudo-terminal. Stale, it is cleared. (Closing the descriptor drops
    // the lock taken above.)
    int held = 0;
    if (::ioctl(m_fd, TIOCGEXCL, &held) == 0 && held != 0) {
        if (DeviceOpenElsewhere(m_devicePath, m_fd))
            failOpen(PortOpenFailure::Busy, "held in exclusive mode by another program", EBUSY);
        (void)::ioctl(m_fd, TIOCNXCL);
    }
    m_locked = true;
    if (::ioctl(m_fd, TIOCEXCL) != 0)
        failOpen(PortOpenFailure::Other, "exclusive mode", errno);
    m_exclusive = true;
}

void TCommPort::applyLineSettings() {
    if (::tcgetattr(m_fd, &m_saved) != 0)
        failOpen(PortOpenFailure::Settings, "read settings", errno);
    m_haveSaved = true;

    const std::optional<speed_t> speed = speedFor(m_settings.baudRate);
    if (!speed)
        failOpen(PortOpenFailure::Settings, "unsupported baud rate " + std::to_string(m_settings.baudRate),
                 EINVAL);

    termios line = m_saved;
    ::cfmakeraw(&line);
    line.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    line.c_cflag |= CS8 | CLOCAL | CREAD;
    line.c_iflag &= ~(IXON | IXOFF | IXANY);
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    if (::cfsetispeed(&line, *speed) != 0 || ::cfsetospeed(&line, *speed) != 0)
        failOpen(PortOpenFailure::Settings, "baud rate", errno);
    if (::tcsetattr(m_fd, TCSANOW, &line) != 0)
        failOpen(PortOpenFailure::Settings, "apply settings", errno);

    // A pseudo-terminal has no modem lines; that is no reason to refuse it.
    int lines = TIOCM_DTR | TIOCM_RTS;
    (void)::ioctl(m_fd, TIOCMBIS, &lines);
}

// The device's settings and queues are restored and purged only when this
// port held the lock: a refused open leaves another program's line alone.
void TCommPort::closeDevice() noexcept {
    if (m_fd < 0)
        return;
    if (m_locked) {
        const bool drained = drainOutput();
        m_lowLatency.Restore(m_fd);
        if (m_haveSaved)
            (void)::tcsetattr(m_fd, TCSANOW, &m_saved);
        (void)::tcflush(m_fd, drained ? TCIFLUSH : TCIOFLUSH);
        if (m_exclusive)
            (void)::ioctl(m_fd, TIOCNXCL);
        (void)::flock(m_fd, LOCK_UN);
    }
    ::close(m_fd);
    m_fd = -1;
    m_locked = m_exclusive = m_haveSaved = false;
}

void TCommPort::failOpen(PortOpenFailure failure, const std::string& step, int error) {
    closeDevice();
    throw CommOpenException(m_devicePath, failure, std::strerror(error), step);
}

void TCommPort::emptyRing() noexcept {
    m_readPos = 0;
    m_held = 0;
}

// Waits until the output queue is empty: its wire time and half a second
// more at most. False when output is still queued then (or cannot be seen).
// On a pseudo-terminal written bytes are with the peer at once.
bool TCommPort::drainOutput() noexcept {
    const auto started = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> deadline;
    for (;;) {
        int queued = 0;
        if (::ioctl(m_fd, TIOCOUTQ, &queued) != 0)
            return false;
        if (queued <= 0)
            return true;
        if (!deadline)
            deadline = started + WireTime(static_cast<std::size_t>(queued)) + kDrainMargin;
        const auto now = std::chrono::steady_clock::now();
        if (now >= *deadline)
            return false;
        const auto pause = std::min<std::chrono::steady_clock::duration>(
            *deadline - now, std::max<LinkClock::Duration>(WireTime(static_cast<std::size_t>(queued)), 1ms));
        (void)::poll(nullptr, 0, static_cast<int>(std::chrono::ceil<milliseconds>(pause).count()));
    }
}

void TCommPort::discardInput() noexcept {
    (void)::tcflush(m_fd, TCIFLUSH);
    emptyRing();
}

void TCommPort::Purge() {
    if (!drainOutput())
        (void)::tcflush(m_fd, TCOFLUSH);
    discardInput();
}

void TCommPort::KeepInputFrom(std::uint8_t byte) {
    // What the device holds, read in ring-fulls, each cut at its last `byte`.
    for (std::size_t reads = 0; reads < kMaxKeepReads && bytesQueued() > 0; ++reads) {
        if (!readAvailable())
            break;
        const std::uint8_t* first = m_ring.data() + m_readPos;
        const std::uint8_t* last = first + m_held;
        const auto found =
            std::find(std::make_reverse_iterator(last), std::make_reverse_iterator(first), byte);
        const std::size_t drop = found == std::make_reverse_iterator(first)
                                     ? m_held
                                     : static_cast<std::size_t>(found.base() - 1 - first);
        m_readPos += drop;
        m_held -= drop;
        if (m_held == 0)
            m_readPos = 0;
    }
}

void TCommPort::lineLost() {
    m_vanished = true;
    throw CommLineLostException();
}

// Appends what the device holds to the bytes held (one read). False when it
// had nothing; a device that hung up or failed raises.
bool TCommPort::readAvailable() {
    if (m_vanished)
        lineLost();
    if (m_readPos > 0) {
        std::memmove(m_ring.data(), m_ring.data() + m_readPos, m_held);
        m_readPos = 0;
    }
    // A full ring reads nothing more; a read of no bytes must not pass for a
    // device that hung up.
    if (m_held == m_ring.size())
        return true;
    const ssize_t count = ::read(m_fd, m_ring.data() + m_held, m_ring.size() - m_held);
    if (count > 0) {
        m_held += static_cast<std::size_t>(count);
        return true;
    }
    if (count == 0 || (errno != EAGAIN && errno != EINTR))
        lineLost();
    return false;
}

std::size_t TCommPort::takeHeld(std::span<std::uint8_t> out) noexcept {
    const std::size_t count = std::min(out.size(), m_held);
    std::memcpy(out.data(), m_ring.data() + m_readPos, count);
    m_readPos += count;
    m_held -= count;
    return count;
}

std::size_t TCommPort::bytesQueued() const noexcept {
    int queued = 0;
    return ::ioctl(m_fd, FIONREAD, &queued) == 0 && queued > 0 ? static_cast<std::size_t>(queued) : 0;
}

// Ten bits a byte (8N1), rounded up to whole microseconds.
LinkClock::Duration TCommPort::WireTime(std::size_t bytes) const noexcept {
    const std::uint64_t bits = 10ull * bytes * 1000000;
    const std::uint64_t baud = std::max<std::uint32_t>(m_settings.baudRate, 1);
    return LinkClock::Duration((bits + baud - 1) / baud);
}

// The idle hook keeps the pump's pace; it runs right after the pump. A wait
// about to sleep until `sleepEnd` runs both early rather than break the
// sleep for them (see PumpMessagesIfDueBefore).
void TCommPort::idleTurn(LinkClock::TimePoint sleepEnd) {
    const bool pumped = PumpMessagesIfDueBefore(sleepEnd);
    if (!m_idle)
        return;
    const LinkClock::TimePoint now = CurrentLinkClock().now();
    const bool early = RunsBeforeTheSleep(m_idleDue, now, sleepEnd, kPumpInterval);
    if (pumped || early || now >= m_idleDue || m_idleDue > now + kPumpInterval) {
        m_idle->Idle();
        m_idleDue = now + kPumpInterval;
    }
}

LinkClock::TimePoint TCommPort::nextTurn() const {
    const LinkClock::TimePoint pump = NextPumpDue();
    return m_idle ? std::min(pump, m_idleDue) : pump;
}

// One turn of a wait: the pump and the idle hook when due, then what may end
// the wait early.
void TCommPort::turn(const WaitCheck& check, LinkClock::TimePoint sleepEnd) {
    idleTurn(sleepEnd);
    // A transfer's Cancel before the abort flag: when both are set (the
    // window closing in a transfer) the peer still gets its CAN CAN.
    if (check)
        check();
    if (m_abortRequested) {
        m_abortRequested = false;
        throw CommAbortException();
    }
}

bool TCommPort::WaitForInput(LinkClock::TimePoint deadline, const WaitCheck& check) {
    LinkClock& clock = CurrentLinkClock();
    for (;;) {
        turn(check);
        if (m_held > 0)
            return true;
        const LinkClock::TimePoint now = clock.now();
        if (now >= deadline)
            return false;
        const LinkClock::TimePoint until = std::min(deadline, nextTurn());
        const short events = clock.waitReadable(m_fd, std::max(TimeLeft(until), LinkClock::Duration(1)));
        if (events & POLLIN)
            readAvailable();
        else if (events & (POLLHUP | POLLERR | POLLNVAL))
            lineLost();
    }
}

int TCommPort::ReadByte(LinkClock::TimePoint deadline, const WaitCheck& check) {
    if (!WaitForInput(deadline, check))
        return -1;
    --m_held;
    return m_ring[m_readPos++];
}

int TCommPort::ReadByte() {
    return ReadByte(CurrentLinkClock().now() + kReadAttempt);
}

bool TCommPort::HasByte() {
    return WaitForInput(CurrentLinkClock().now() + kReadAttempt);
}

bool TCommPort::SleepUntil(LinkClock::TimePoint until, std::size_t bytes, const WaitCheck& check) {
    LinkClock& clock = CurrentLinkClock();
    for (bool slept = false;; slept = true) {
        turn(check, until);
        // After a sleep what has come is taken into the ring at once, so
        // that the reads that follow need not wait for it. (The driver is
        // asked first: a raw terminal reads no bytes when it has none, the
        // same as a line that hung up.)
        if (slept && m_held < bytes && bytesQueued() > 0)
            readAvailable();
        if (m_held >= bytes)
            return true;
        const LinkClock::Duration left =
            std::chrono::duration_cast<LinkClock::Duration>(until - clock.wireNow());
        if (left <= LinkClock::Duration(0))
            return false;
        const LinkClock::Duration toTurn = TimeLeft(nextTurn());
        clock.sleepForWireTime(std::max(std::min(left, toTurn), LinkClock::Duration(1)));
    }
}

void TCommPort::AwaitWireTime(std::size_t bytes, const WaitCheck& check) {
    const std::size_t there = m_held + bytesQueued();
    if (there >= bytes)
        return;
    SleepUntil(CurrentLinkClock().wireNow() + WireTime(bytes - there), bytes, check);
}

std::size_t TCommPort::ReadBytes(std::span<std::uint8_t> out, LinkClock::Duration silence,
                                 const WaitCheck& check) {
    LinkClock& clock = CurrentLinkClock();
    std::size_t got = takeHeld(out);
    LinkClock::TimePoint lastByte = clock.now();
    while (got < out.size()) {
        if (!WaitForInput(lastByte + silence, check))
            break;
        got += takeHeld(out.subspan(got));
        lastByte = clock.now();
    }
    return got;
}

int TCommPort::WriteBytes(const void* block, std::size_t length) {
    const auto* next = static_cast<const std::uint8_t*>(block);
    std::size_t written = 0;
    const auto deadline = std::chrono::steady_clock::now() + milliseconds(10 + 10 * length);
    while (written < length) {
        const ssize_t count = ::write(m_fd, next + written, length - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno != EAGAIN)
            break;
        const auto left =
            std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd entry{m_fd, POLLOUT, 0};
        (void)::poll(&entry, 1, static_cast<int>(left.count()));
    }
    return static_cast<int>(written);
}

} // namespace pf
