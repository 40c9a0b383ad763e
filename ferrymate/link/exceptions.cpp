/*
 * Defines the constructors that give each link exception its fixed message text. The Cmd classes
 * use the shell's reply lines, the serial-line classes their own texts, and the XMODEM classes
 * theirs, some with a cause.
 */
#include "ferrymate/link/exceptions.h"

namespace pf {

CmdNotImplementedException::CmdNotImplementedException() : CmdException("504 NOT IMPLEMENTED") {}
CmdNotAvailableException::CmdNotAvailableException() : CmdException("450 NOT AVAILABLE") {}
CmdLocalErrorException::CmdLocalErrorException() : CmdException("451 LOCAL ERR") {}
CmdFileSystemException::CmdFileSystemException() : CmdException("452 FS FULL") {}

// The message text stays fixed. The four arguments are moved into members read by the accessors,
// and Reason() joins the last two.
CommOpenException::CommOpenException(std::string device, PortOpenFailure failure, std::string systemReason,
                                     std::string step)
    : CommException("can not open comm port!"), m_device(std::move(device)), m_failure(failure),
      m_systemReason(std::move(systemReason)), m_step(std::move(step)) {}
// CommXModemTimeout's defaulted constructor reaches this one, so both share the same text.
CommTimeoutException::CommTimeoutException() : CommException("Time out error!") {}
CommAbortException::CommAbortException() : CommException("通信がキャンセルされました") {}
CommLineLostException::CommLineLostException()
    : CommException("通信ポートの回線が切れました。アダプタが抜かれたか、相手側が回線を閉じました。"
                    "差し直してから接続し直してください。") {}

CommOutOfStepException::CommOutOfStepException()
    : CommException("Pocketforgeからの送信が止まらないため、通信を元に戻せません。接続し直してください。") {}

// XUserBreak and XCANReceived carry no cause. The other X classes pass theirs on for Cause().
XUserBreak::XUserBreak() : CommXModemException("ユーザーによる中断") {}
XFileOpenError::XFileOpenError(std::string cause)
    : CommXModemException("ファイルオープンに失敗しました", std::move(cause)) {}
XRetryOver::XRetryOver(std::string cause)
    : CommXModemException("リトライしましたがダメでした", std::move(cause)) {}
XDataRejected::XDataRejected(std::string cause)
    : CommXModemException("受信したデータを受け付けられません", std::move(cause)) {}
XCANReceived::XCANReceived() : CommXModemException("CANを受信しました") {}

} // namespace pf
