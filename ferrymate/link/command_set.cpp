/*
 * Builds each shell command line from its arguments and checks every inserted argument before
 * anything is sent. It then runs the line through ExecuteCommand. get and put also pass an XMODEM
 * transfer object to ExecuteCommand and afterwards require that transfer to have completed.
 */
#include "ferrymate/link/command_set.h"

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/do_xmodem.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/ferrymate_version.h"
#include "ferrymate/link/replacement_target.h"

#include <algorithm>

#include <string>

namespace pf {
namespace {

// Bytes 0x00 to 0x1F and DEL (0x7F). CP932 lead and trail bytes at 0x80 and above pass.
bool isControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// bare inserts the argument as it is, for areas and the date. quoted wraps it in double quotes for
// paths, names and descriptions, which is why a quote inside an argument is refused.
std::string bare(std::string_view argument) {
    CheckCommandArgument(argument);
    return std::string(argument);
}

std::string quoted(std::string_view argument) {
    CheckCommandArgument(argument);
    return "\"" + std::string(argument) + "\"";
}

} // namespace

void CheckCommandArgument(std::string_view argument) {
    if (argument.find('"') != std::string_view::npos)
        throw CmdArgumentException("名前や説明に二重引用符（\"）は使えません。");
    if (std::any_of(argument.begin(), argument.end(), isControlByte))
        throw CmdArgumentException("名前や説明に制御文字（改行、タブ、NULなど）は使えません。");
}

std::string_view BareAreaName(std::string_view area) {
    // Strips one leading slash: "/rom0" gives "rom0", "rom0" stays as it is, and "//x" gives "/x".
    return area.starts_with('/') ? area.substr(1) : area;
}

void CmdHelo(TCommPort& port, ReplyList* replies) {
    ExecuteCommand(port, "HELO \"Ferrymate version " + std::string(kFerrymateVersion) + "\"", replies);
}

void CmdSttyEchoOff(TCommPort& port) {
    ExecuteCommand(port, "stty -echo");
}

void CmdList(TCommPort& port, std::string_view area, ReplyList* replies) {
    ExecuteCommand(port, "ls -l " + bare(area), replies);
}

void CmdDf(TCommPort& port, ReplyList* replies) {
    ExecuteCommand(port, "df", replies);
}

void CmdDefrag(TCommPort& port, std::string_view area) {
    // The area is stripped before it is checked, so the check sees exactly the text that is sent.
    ExecuteCommand(port, "defrag " + bare(BareAreaName(area)));
}

void CmdNewfs(TCommPort& port, std::string_view area) {
    ExecuteCommand(port, "newfs " + bare(BareAreaName(area)));
}

// A get or put succeeds only when its transfer ran to its end. A failed one
// is reported with its own error even when the cartridge's final line said
// otherwise; none at all means the reply was not this command's (a late
// answer to an earlier one), so the line is settled before the next command.
void requireTransfer(TCommPort& port, const TransferCallback& transfer) {
    // Checked in this order: completion wins, then a stored failure is rethrown with its own
    // exception type. Only when neither holds is the reply treated as not this command's.
    if (transfer.Completed())
        return;
    if (transfer.Failure())
        std::rethrow_exception(transfer.Failure());
    // The port's reply-pending flag is set before raising, so the port keeps that state for
    // whoever issues the next command.
    port.SetReplyPending(true);
    throw CommProtocolException(
        "Pocketforgeが転送を行わないまま応答を終えました。ファイルは転送されていません。");
}

void CmdGet(TCommPort& port, std::string_view remotePath, ReceiveTarget& target) {
    const std::string line = "get " + quoted(remotePath);
    // The transfer object lives in this frame across ExecuteCommand, which receives it by pointer,
    // and is inspected after the command returns.
    cmd_get::DoXModem transfer(port, target);
    ExecuteCommand(port, line, nullptr, &transfer);
    requireTransfer(port, transfer);
}

void CmdGet(TCommPort& port, std::string_view remotePath, const std::filesystem::path& pcPath) {
    // Wraps the PC path in a ReplacementTarget and delegates, so both get overloads share the same
    // completion check.
    ReplacementTarget target(pcPath);
    CmdGet(port, remotePath, target);
}

void CmdPut(TCommPort& port, std::string_view area, const std::filesystem::path& pcPath) {
    const std::string line = "put " + bare(area);
    cmd_put::DoXModem transfer(port, pcPath);
    ExecuteCommand(port, line, nullptr, &transfer);
    requireTransfer(port, transfer);
}

void CmdDelete(TCommPort& port, std::string_view remotePath) {
    ExecuteCommand(port, "delete " + quoted(remotePath));
}

void CmdDate(TCommPort& port, ReplyList* replies) {
    ExecuteCommand(port, "date", replies);
}

void CmdSetDate(TCommPort& port, std::string_view dateText) {
    ExecuteCommand(port, "date " + bare(dateText));
}

void CmdRename(TCommPort& port, std::string_view remotePath, std::string_view newName) {
    ExecuteCommand(port, "rename " + quoted(remotePath) + " " + quoted(newName));
}

void CmdSetInfo(TCommPort& port, std::string_view remotePath, std::string_view description) {
    ExecuteCommand(port, "setinfo " + quoted(remotePath) + " " + quoted(description));
}

} // namespace pf
