#pragma once

// The reading of one command's reply, line by line, within its bounds: at
// most kReplyLineLimit lines and kReplyByteLimit bytes (a cartridge that
// floods the line cannot make the link keep it all), and with a way out for
// the file transfer dialog's Cancel while the link waits.

#include <cstddef>
#include <string>

namespace pf {

class TCommPort;

inline constexpr std::size_t kReplyLineLimit = 8192;
inline constexpr std::size_t kReplyByteLimit = 512 * 1024;

class ReplyReader {
  public:
    // What a Cancel of DM.FileXModem does while a line is awaited: in a
    // command that carries a transfer, CAN CAN (the cartridge may be starting
    // or ending one) and XUserBreak; otherwise CommAbortException. Either way
    // the cancel flag is cleared, having been acted on.
    enum class OnCancel { BreakTransfer, Abort };

    ReplyReader(TCommPort& port, OnCancel onCancel) : m_port(port), m_onCancel(onCancel) {}

    // Reads the next reply line (see ReadReplyLine). Raises
    // CommProtocolException once the reply passes its bounds, besides the
    // line reader's timeout and abort and the Cancel above.
    std::string Next();

    // The reply belongs to a command that carries a transfer: a line that
    // ends with a final reply code counts as that code, since XMODEM bytes
    // (the peer's NAKs, a block cut short by a cancel) may run into it.
    void TolerateTransferBytes() noexcept { m_tolerateTransferBytes = true; }
    void SetOnCancel(OnCancel onCancel) noexcept { m_onCancel = onCancel; }

  private:
    void watch(int value);

    TCommPort& m_port;
    OnCancel m_onCancel;
    bool m_tolerateTransferBytes = false;
    std::size_t m_lines = 0;
    std::size_t m_bytes = 0;
};

} // namespace pf
