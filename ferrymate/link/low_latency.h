#pragma once
// Low-latency mode of a serial driver (ASYNC_LOW_LATENCY through
// TIOCGSERIAL/TIOCSSERIAL). Drivers that offer it hand received bytes on at
// once instead of batching them, which saves a turnaround wait on every
// XMODEM block with USB adapters whose default is to hold bytes for up to
// 16 ms. A device that does not offer it (a pseudo-terminal) is left alone.

namespace pf {

class LowLatencyMode {
  public:
    enum class Outcome {
        NotOffered, // the driver has no serial settings (a pseudo-terminal)
        AlreadyOn,  // the mode was on before; nothing to restore
        TurnedOn,   // turned on here; Restore turns it off again
        Refused,    // the driver refused the change
    };

    // Asks the driver of the open device `fd` for low-latency mode.
    Outcome Request(int fd) noexcept;
    // Puts back the setting Request found, if Request changed it.
    void Restore(int fd) noexcept;

  private:
    bool m_turnedOn = false;
};

} // namespace pf
