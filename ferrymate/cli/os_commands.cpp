/*
 * Runs os-backup and os-upgrade through one path. It takes exactly one image FILE operand, made
 * absolute. Upgrade needs --yes and an existing file. It then sets up the host's subject,
 * automatic yes answers and OS transfer settings before TransferOs runs. The result is written as
 * JSON (file, transferred, size, sha256) or as one success line.
 */
#include "ferrymate/cli/commands.h"
#include "ferrymate/cli/json_text.h"
#include "ferrymate/cli/usage_error.h"
#include "ferrymate/operations/os_transfer_operation.h"

namespace pf::ferry {
namespace {

void runOsTransfer(CommandContext& context, OsTransfer kind) {
    const auto& operands = context.invocation.operands;
    if (operands.size() != 1)
        throw UsageError(context.invocation.command + ": give the image FILE");
    // The --yes check comes before any file or cartridge access, so a missing flag fails fast as
    // wrong usage.
    if (kind == OsTransfer::Upgrade && !context.hasOption("--yes"))
        throw UsageError("os-upgrade replaces the cartridge's operating system: add --yes");
    // Making the path absolute means the subject, JSON and success line all show the full path.
    const std::filesystem::path image = std::filesystem::absolute(operands.front());
    // A PC file that is not there is wrong usage, as for put.
    std::error_code error;
    // Only upgrade requires the file to exist beforehand; the error_code form keeps a filesystem
    // error from throwing, and an error there counts as the file being absent.
    if (kind == OsTransfer::Upgrade && !std::filesystem::exists(image, error))
        throw UsageError("os-upgrade: " + operands.front() + ": no such file");

    context.host.setSubject(context.invocation.command + " " + image.string());
    // Prompts during the transfer are answered yes, because --yes (or the backup command itself)
    // already stands for consent.
    context.host.setAnswerYes(true);
    context.host.setOsTransfer(image, context.session.settings(), context.session.settingsFile());
    const OsTransferResult result = TransferOs(kind, context.session.connection(), context.host);
    if (context.json()) {
        WriteJsonResult(context, {{"file", JsonString(image.string())},
                                  {"transferred", result.transferred ? "true" : "false"},
                                  {"size", result.digest ? std::to_string(result.digest->size) : "null"},
                                  {"sha256", result.digest ? JsonString(result.digest->sha256) : "null"}});
        return;
    }
    // Text mode prints nothing unless the transfer happened and a digest exists.
    if (result.transferred && result.digest)
        WriteSuccessLine(context, image.string() + ": " + std::to_string(result.digest->size) +
                                      " bytes, SHA-256 " + result.digest->sha256);
}

} // namespace

void RunOsBackup(CommandContext& context) {
    runOsTransfer(context, OsTransfer::Backup);
}

void RunOsUpgrade(CommandContext& context) {
    runOsTransfer(context, OsTransfer::Upgrade);
}

} // namespace pf::ferry
