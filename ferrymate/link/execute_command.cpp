#include "ferrymate/link/execute_command.h"

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/command_line.h"
#include "ferrymate/link/data_module.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/log_sink.h"
#include "ferrymate/link/message_pump.h"
#include "ferrymate/link/quiet_line.h"
#include "ferrymate/link/reply_codes.h"
#include "ferrymate/link/reply_reader.h"
#include "ferrymate/link/starting_process.h"

#include <exception>

namespace pf {
namespace {

void logRefused(std::string_view line) {
    AppendLog("(CANCELED)", clLogMarker);
    AppendLog("(ABORTED)", clLogMarker);
    AppendLog(line, clLogReply);
}

// Reads the reply up to its final line, logging and listing the others and
// running the transfer callback on every line that announces a transfer.
std::string readReply(ReplyReader& reader, ReplyList* replies, StartingProcess* starting) {
    for (;;) {
        std::string line = reader.Next();
        if (IsFinalReply(line))
            return line;
        PumpMessagesIfDue();
        AppendLog(line, clLogReply);
        if (replies)
            replies->push_back(line);
        if (starting && IsTransferReply(line))
            starting->Execute();
    }
}

// After a failed transfer: the rest of the reply, neither logged nor listed.
// A Cancel now gives up the wait.
std::string drainReply(ReplyReader& reader) {
    reader.SetOnCancel(ReplyReader::OnCancel::Abort);
    std::string line;
    do {
        line = reader.Next();
    } while (!IsFinalReply(line));
    return line;
}

// Before a command that follows one whose reply was not read to its end:
// what is left of that reply must have arrived and been discarded, or it
// would be read as this command's answer.
void settleLine(TCommPort& port) {
    const auto cancel = [](int) {
        if (DM.FileXModem.TakeCancel())
            throw CommAbortException();
    };
    if (!DrainUntilQuiet(port, kSettleQuiet, kSettleLimit, cancel))
        throw CommOutOfStepException();
    port.SetReplyPending(false);
}

void finishReply(const std::string& line) {
    // Every final reply is in the log, a refusal too: some commands (a
    // rename) show no message for it.
    if (line == kReplyNotImplemented) {
        AppendLog(line, clLogReply);
        throw CmdNotImplementedException();
    }
    if (line == kReplyLocalError) {
        AppendLog(line, clLogReply);
        throw CmdLocalErrorException();
    }
    if (line == kReplyNotAvailable) {
        logRefused(line);
        throw CmdNotAvailableException();
    }
    if (line == kReplyFsFull) {
        logRefused(line);
        throw CmdFileSystemException();
    }
    AppendLog(line, clLogReply);
}

} // namespace

void ExecuteCommand(TCommPort& port, std::string_view command, ReplyList* replies,
                    StartingProcess* starting) {
    DM.FileXModem.ClearCancel();
    if (port.ReplyPending())
        settleLine(port);
    port.Purge();
    SendCommandLine(port, command);
    port.SetReplyPending(true);
    AppendLog(command, clLogCommand);

    ReplyReader reader(port, starting ? ReplyReader::OnCancel::BreakTransfer : ReplyReader::OnCancel::Abort);
    if (starting)
        reader.TolerateTransferBytes();
    std::string finalLine;
    try {
        finalLine = readReply(reader, replies, starting);
    } catch (const CommXModemException&) {
        const std::exception_ptr transferError = std::current_exception();
        finalLine = drainReply(reader);
        port.SetReplyPending(false);
        if (finalLine == kReplyTransferAborted) {
            if (replies)
                replies->push_back(finalLine);
            logRefused(finalLine);
            std::rethrow_exception(transferError);
        }
    }
    port.SetReplyPending(false);
    if (replies)
        replies->push_back(finalLine);
    finishReply(finalLine);
}

} // namespace pf
