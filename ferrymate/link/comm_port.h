#pragma once

// TCommPort: the one open serial line to the cartridge, on a POSIX terminal
// device (a USB serial adapter, a built-in port or a pseudo-terminal).
//
// Opening takes the device for exclusive use (an advisory lock plus the
// terminal's exclusive mode), puts it in raw 8N1 without flow control, raises
// DTR and RTS where the device has modem lines, and purges it; closing
// restores the settings the device had, purges and releases it. Until the
// lock is held nothing touches the device's queues or settings, so a refused
// open leaves the program that holds the line undisturbed. Reads wait at
// most about 20 ms per attempt and pump the window's message queue, so a
// Cancel button stays live; the abort flag turns the next read into
// CommAbortException.

#include "ferrymate/link/comm_idle.h"
#include "ferrymate/link/comm_port_settings.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/low_latency.h"

#include <termios.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace pf {

class TCommPort {
  public:
    // Opens and configures the device named by `settings.portName` (see
    // ResolvePortName). Raises CommOpenException carrying the device path,
    // why (PortOpenFailure) and the system's reason when the device cannot
    // be opened, is not a terminal, is in use by another program or port
    // object (its lock, or exclusive mode held without it), or refuses the
    // line settings (an unsupported baud rate included).
    explicit TCommPort(const CommPortSettings& settings);
    // Restores the device's settings, purges and closes it.
    ~TCommPort();

    TCommPort(const TCommPort&) = delete;
    TCommPort& operator=(const TCommPort&) = delete;

    const CommPortSettings& Settings() const noexcept { return m_settings; }
    // The device path actually opened.
    const std::string& DevicePath() const noexcept { return m_devicePath; }

    // Discards everything unread and unsent.
    void Purge();

    // True when a byte is waiting; may wait up to about 20 ms for one.
    bool HasByte();

    // Pumps the message queue, honours the abort flag (clears it and raises
    // CommAbortException), calls the idle hook, then returns the next byte
    // (0..255) or -1 when none arrived within about 20 ms. A device that has
    // failed or hung up reads as "no byte" after the same wait, so callers
    // end in their timeout instead of spinning.
    int ReadByte();

    // Writes `length` bytes; returns how many the device took (a failure or a
    // write that stays blocked past 10 + 10 * length ms ends it short).
    int WriteBytes(const void* block, std::size_t length);

    // What the driver said to low-latency mode, asked for on opening.
    LowLatencyMode::Outcome LowLatency() const noexcept { return m_lowLatencyOutcome; }

    // True once a read found the device gone (unplugged, or a pseudo-
    // terminal whose other end closed): it hung up or failed. Such a port
    // only reads "no byte" from then on; close it so that the device's name
    // is free for its return.
    bool Vanished() const noexcept { return m_vanished; }

    // Makes the next ReadByte raise CommAbortException.
    void RequestAbort() noexcept { m_abortRequested = true; }

    // Installs the idle hook (not owned); null removes it.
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
    [[noreturn]] void failOpen(PortOpenFailure failure, const std::string& step, int error);
    bool fillRing();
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
    bool m_replyPending = false;
};

} // namespace pf
