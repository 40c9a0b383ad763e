#pragma once

// The exception tree of Ferrymate: its base and the failures of the link
// (error replies, the serial line, XMODEM). Failures of other layers derive
// from Exception in headers of their own (EDirNotFound of the PC listing,
// CreateProcException and ReplyFormatError of the operations). Each carries
// its message text (UTF-8, ready to be shown). Handlers catch them by class
// in a fixed order, so the class, not the text, is what callers test.

#include <exception>
#include <string>

namespace pf {

// Base of the tree: one message text.
class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }
    const std::string& Message() const noexcept { return m_message; }

  private:
    std::string m_message;
};

// --- Error reply codes of the cartridge's shell ---------------------------

class CmdException : public Exception {
  protected:
    using Exception::Exception;
};

// "504 NOT IMPLEMENTED"
class CmdNotImplementedException : public CmdException {
  public:
    CmdNotImplementedException();
};

// "450 NOT AVAILABLE" (for put: a file of that name already exists)
class CmdNotAvailableException : public CmdException {
  public:
    CmdNotAvailableException();
};

// "451 LOCAL ERR"
class CmdLocalErrorException : public CmdException {
  public:
    CmdLocalErrorException();
};

// "452 FS FULL"
class CmdFileSystemException : public CmdException {
  public:
    CmdFileSystemException();
};

// A command line that cannot be sent as it stands: longer than the 510 bytes
// that fit the line buffer, or an argument holding a double quote (which
// would end the quoted argument early). Raised before anything is written to
// the line, so the cartridge never sees the command.
class CmdArgumentException : public CmdException {
  public:
    using CmdException::CmdException;
};

// --- Serial line ------------------------------------------------------------

class CommException : public Exception {
  protected:
    using Exception::Exception;
};

// Why a serial port could not be opened, as far as the program can tell.
enum class PortOpenFailure {
    NoDevice,    // no device path is set for the port name
    Missing,     // the device does not exist
    Permission,  // the user may not read and write the device
    Busy,        // another program holds the device
    NotTerminal, // the device is not a terminal (not a serial port)
    Settings,    // the device refused the line settings or the purge
    Other,       // any other failure of opening
};

// "can not open comm port!" -- the message stays that text; Failure() says
// why, SystemReason() gives the system's own words (for example "Permission
// denied"), Step() the step of opening that failed, and Device() the device
// path that was tried, so the window can tell the user what to fix.
class CommOpenException : public CommException {
  public:
    CommOpenException(std::string device, PortOpenFailure failure, std::string systemReason,
                      std::string step);
    const std::string& Device() const noexcept { return m_device; }
    PortOpenFailure Failure() const noexcept { return m_failure; }
    const std::string& SystemReason() const noexcept { return m_systemReason; }
    const std::string& Step() const noexcept { return m_step; }
    // "<system reason> (<step>)"
    std::string Reason() const { return m_systemReason + " (" + m_step + ")"; }

  private:
    std::string m_device;
    PortOpenFailure m_failure;
    std::string m_systemReason;
    std::string m_step;
};

// "Time out error!" -- ten seconds without a byte while reading a reply line.
class CommTimeoutException : public CommException {
  public:
    CommTimeoutException();
};

// "Time out error!" -- the XMODEM peer fell silent (a timeout, not an XMODEM
// error: ExecuteCommand does not drain the reply after it).
class CommXModemTimeout : public CommTimeoutException {
  public:
    CommXModemTimeout() = default;
};

// "通信がキャンセルされました" -- the port's abort flag was found set.
class CommAbortException : public CommException {
  public:
    CommAbortException();
};

// A reply that does not fit its command: one that passes the bounds of a
// reply (too many lines or bytes), or a get or put whose reply ended without
// its transfer having run. The message says which.
class CommProtocolException : public CommException {
  public:
    using CommException::CommException;
};

// The line did not fall quiet after a failed command: the cartridge is still
// sending, so no command can be told from the rest of an earlier reply. Only
// reconnecting (or the cartridge falling silent) brings the link back in step.
class CommOutOfStepException : public CommException {
  public:
    CommOutOfStepException();
};

// The line went away while in use: the device hung up or failed (a USB
// adapter unplugged, a pseudo-terminal whose other end closed). Nothing more
// can come, so the command ends at once; the port is only good for closing.
class CommLineLostException : public CommException {
  public:
    CommLineLostException();
};

// An XMODEM transfer failed. Besides its message (the class's fixed text)
// it may carry its cause in the user's words: the file and the system's
// reason, or what the peer did. The operations show that cause after their
// own text.
class CommXModemException : public CommException {
  public:
    const std::string& Cause() const noexcept { return m_cause; }

  protected:
    CommXModemException(std::string message, std::string cause = {})
        : CommException(std::move(message)), m_cause(std::move(cause)) {}

  private:
    std::string m_cause;
};

// "ユーザーによる中断" -- the engine's cancel flag, or CAN at the start or end.
class XUserBreak : public CommXModemException {
  public:
    XUserBreak();
};

// "ファイルオープンに失敗しました" -- a PC file could not be opened, written or
// put in place.
class XFileOpenError : public CommXModemException {
  public:
    explicit XFileOpenError(std::string cause = {});
};

// "リトライしましたがダメでした" -- the peer kept failing: damaged blocks,
// blocks refused, an end that never came.
class XRetryOver : public CommXModemException {
  public:
    explicit XRetryOver(std::string cause = {});
};

// "受信したデータを受け付けられません" -- what arrived is not what was asked
// for (an entry shorter or longer than its header or the listing says).
class XDataRejected : public CommXModemException {
  public:
    explicit XDataRejected(std::string cause);
};

// "CANを受信しました"
class XCANReceived : public CommXModemException {
  public:
    XCANReceived();
};

} // namespace pf
