#include "ferrymate/link/reply_reader.h"

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/command_line.h"
#include "ferrymate/link/data_module.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/reply_codes.h"
#include "ferrymate/link/xmodem_packet.h"

namespace pf {
namespace {

[[noreturn]] void tooLong() {
    throw CommProtocolException("Pocketforgeの応答が長すぎるため、コマンドを中止しました（1つの応答は" +
                                std::to_string(kReplyLineLimit) + "行、" + std::to_string(kReplyByteLimit) +
                                "バイトまで）。");
}

} // namespace

void ReplyReader::watch(int value) {
    if (value >= 0 && ++m_bytes > kReplyByteLimit)
        tooLong();
    if (!DM.FileXModem.TakeCancel())
        return;
    if (m_onCancel == OnCancel::Abort)
        throw CommAbortException();
    const std::uint8_t cancel[] = {kCAN, kCAN};
    m_port.WriteBytes(cancel, sizeof cancel);
    throw XUserBreak();
}

std::string ReplyReader::Next() {
    std::string line;
    std::string lastPart;
    ReadReplyLine(
        m_port, line, [this](int value) { watch(value); }, m_tolerateTransferBytes ? &lastPart : nullptr);
    if (++m_lines > kReplyLineLimit)
        tooLong();
    if (m_tolerateTransferBytes) {
        // A CR among the bytes of a block ahead of the reply cuts the line
        // short of the reply; the part after the last CR still holds it.
        std::string_view code = FinalReplyEnding(line);
        if (code.empty())
            code = FinalReplyEnding(lastPart);
        if (!code.empty())
            line = code;
    }
    return line;
}

} // namespace pf
