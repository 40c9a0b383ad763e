#pragma once

// TCommPort: the one open serial line to the cartridge, on a POSIX terminal
// device (a USB serial adapter, a built-in port or a pseudo-terminal).
//
// Opening takes the device for exclusive use (an advisory lock plus the
// terminal's exclusive mode), puts it in raw 8N1 without flow control, raises
// DTR and RTS where the device has modem lines, and purges it; closing
// restores the settings the device had, purges and releases it. Until the
// lock is held nothing touches the device's queues or settings, so a refused
// open leaves the program that holds the line undisturbed.
//
// A read sleeps until a byte comes or its deadline passes, waking only to
// run the window's message pump at its pace (so a Cancel button stays live)
// and when the link is woken (a signal); a block is read with one timed wait
// for its wire time. The abort flag turns the next read into
// CommAbortException; a device that hangs up (unplugged) or fails ends every
// wait at once with CommLineLostException.

#include "ferrymate/link/comm_idle.h"
#include "ferrymate/link/comm_port_settings.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/link_clock.h"
#include "ferrymate/link/low_latency.h"

#include <termios.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace pf {

// What opening a port does with the bytes that arrived before it.
enum class WaitingInput {
    Discard, // purged: a command exchange starts clean
    Keep,    // kept: a transfer the peer has already asked for (see KeepInputFrom)
};

class TCommPort {
  public:
    // Opens and configures the device named by `settings.portName` (see
    // ResolvePortName). Raises CommOpenException carrying the device path,
    // why (PortOpenFailure) and the system's reason when the device cannot
    // be opened, is not a terminal, is in use by another program or port
    // object (its lock, or exclusive mode held without it), or refuses the
    // line settings (an unsupported baud rate included).
    explicit TCommPort(const CommPortSettings& settings, WaitingInput waiting = WaitingInput::Discard);
    // Lets what was written reach the line (bounded, see Purge), restores
    // the device's settings, purges and closes it.
    ~TCommPort();

    TCommPort(const TCommPort&) = delete;
    TCommPort& operator=(const TCommPort&) = delete;

    const CommPortSettings& Settings() const noexcept { return m_settings; }
    // The device path actually opened.
    const std::string& DevicePath() const noexcept { return m_devicePath; }

    // Discards everything unread and unsent. What was written goes out
    // first (a bounded drain: its wire time and half a second more), so
    // that a last CAN CAN or ACK is not dropped; only output stuck past that
    // bound is discarded.
    void Purge();

    // Discards what has arrived up to the last `byte` among it, keeping
    // that byte and what follows (all of it is discarded when `byte` is not
    // there): a request the peer has already made, such as the NAK that
    // starts an XMODEM send, survives the start of the transfer.
    void KeepInputFrom(std::uint8_t byte);

    // Run by a wait after every turn of the message pump and before it
    // returns; it may raise to end the wait (a Cancel).
    using WaitCheck = std::function<void()>;

    // Waits until a byte can be read (true) or `deadline` passes (false).
    // Each time round it runs the message pump when that is due (see
    // message_pump.h) and the idle hook after it, runs `check`, then honours
    // the abort flag (clears it and raises CommAbortException); in
    // between it sleeps until a byte comes, the pump's next turn, a wake of
    // the link or the deadline. A device that hung up or failed raises
    // CommLineLostException at once.
    bool WaitForInput(LinkClock::TimePoint deadline, const WaitCheck& check = {});

    // The next byte (0..255), or -1 when none came by `deadline` (see
    // WaitForInput).
    int ReadByte(LinkClock::TimePoint deadline, const WaitCheck& check = {});
    // The same with the deadline of one read attempt, about 20 ms from now.
    int ReadByte();
    // True when a byte is waiting; may wait up to about 20 ms for one.
    bool HasByte();

    // The time `bytes` take on the wire at the port's speed (8N1).
    LinkClock::Duration WireTime(std::size_t bytes) const noexcept;

    // Sleeps until `bytes` can be read or the wire clock (LinkClock::wireNow)
    // reaches `until`, whichever comes first; it does not wake for each byte
    // that comes. The message pump runs at its turns, and the waits end as
    // WaitForInput's do (`check`, RequestAbort). True when the bytes are
    // there; they are then held, so the reads that follow take no wait.
    bool SleepUntil(LinkClock::TimePoint until, std::size_t bytes, const WaitCheck& check = {});
    // Sleeps for the wire time of those of `bytes` that are not there yet:
    // for a reader that knows how much is on its way.
    void AwaitWireTime(std::size_t bytes, const WaitCheck& check = {});

    // Fills `out` with the bytes that come, allowing `silence` without a
    // byte between them, taking them as they come: a reader that knows they
    // are on their way sleeps first (AwaitWireTime, SleepUntil). Returns
    // how many bytes were read, fewer than out.size() when the line stayed
    // silent that long. Waits as WaitForInput does.
    std::size_t ReadBytes(std::span<std::uint8_t> out, LinkClock::Duration silence,
                          const WaitCheck& check = {});

    // Writes `length` bytes; returns how many the device took (a failure or a
    // write that stays blocked past 10 + 10 * length ms ends it short).
    int WriteBytes(const void* block, std::size_t length);

    // What the driver said to low-latency mode, asked for on opening.
    LowLatencyMode::Outcome LowLatency() const noexcept { return m_lowLatencyOutcome; }

    // True once a read found the device gone (unplugged, or a pseudo-
    // terminal whose other end closed): it hung up or failed. Every wait on
    // such a port raises CommLineLostException; close it so that the
    // device's name is free for its return.
    bool Vanished() const noexcept { return m_vanished; }

    // Makes the next ReadByte raise CommAbortException.
    void RequestAbort() noexcept { m_abortRequested = true; }

    // Installs the idle hook (not owned); null removes it. A wait calls it
    // at the message pump's pace (message_pump.h), right after the pump.
    void SetIdle(CommIdle* idle) noexcept { m_idle = idle; }

    // True while the rest of a command's reply may still be on its way: from
    // sending a command until its final line has been read. ExecuteCommand
    // waits for the line to fall quiet before the next command while it is set.
    bool ReplyPending() const noexcept { return m_replyPending; }
    void SetReplyPending(bool pending) noexcept { m_replyPending = pending; }

  private:
    void openDevice();
    void lockDevice();
    void applyLineSettings();
    void closeDevice() noexcept;
    bool drainOutput() noexcept;
    void discardInput() noexcept;
    [[noreturn]] void failOpen(PortOpenFailure failure, const std::string& step, int error);
    void idleTurn(LinkClock::TimePoint sleepEnd);
    void turn(const WaitCheck& check, LinkClock::TimePoint sleepEnd = LinkClock::TimePoint::min());
    LinkClock::TimePoint nextTurn() const;
    bool readAvailable();
    [[noreturn]] void lineLost();
    std::size_t takeHeld(std::span<std::uint8_t> out) noexcept;
    std::size_t bytesQueued() const noexcept;
    void emptyRing() noexcept;

    static constexpr std::size_t kRingSize = 4096;

    std::array<std::uint8_t, kRingSize> m_ring{};
    std::size_t m_readPos = 0;
    std::size_t m_held = 0;
    CommPortSettings m_settings;
    std::string m_devicePath;
    int m_fd = -1;
    bool m_locked = false;
    bool m_exclusive = false;
    bool m_haveSaved = false;
    termios m_saved{};
    bool m_abortRequested = false;
    bool m_vanished = false;
    LowLatencyMode m_lowLatency;
    LowLatencyMode::Outcome m_lowLatencyOutcome = LowLatencyMode::Outcome::NotOffered;
    CommIdle* m_idle = nullptr;
    LinkClock::TimePoint m_idleDue{};
    bool m_replyPending = false;
};

} // namespace pf
