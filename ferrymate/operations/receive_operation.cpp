/*
 * Receives the selected cartridge files into PC files inside one command frame. Each record gets a
 * PC name and path; an existing folder or a declined overwrite skips it. The rest go through
 * receiveEntry, which stacks a partial-keeping file, an optional trimming target and an entry
 * checker under the get command. One progress run spans all records, while a new ProgressBinding
 * ties the data module's XMODEM engine to the sink for each file. Failures are shown through
 * kReceiveFailures, and the PC pane is refreshed whatever the outcome.
 */
#include "ferrymate/operations/receive_operation.h"

#include "ferrymate/link/command_set.h"
#include "ferrymate/link/data_module.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/operations/command_frame.h"
#include "ferrymate/operations/entry_checking_target.h"
#include "ferrymate/operations/entry_trimming_target.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/operation_host.h"
#include "ferrymate/operations/partial_keeping_target.h"
#include "ferrymate/operations/pc_paths.h"
#include "ferrymate/operations/progress_binding.h"
#include "ferrymate/operations/progress_run.h"
#include "ferrymate/operations/prompt_interface.h"
#include "ferrymate/platform/text_codec.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <optional>

namespace pf {
namespace {

using namespace messages;
namespace fs = std::filesystem;

// The rows are tried in order, so the catch-all Any row must stay last.
const std::array kReceiveRows{
    FailureRow{FailureKind::Cmd, {}, {}},
    FailureRow{FailureKind::CommTimeout, kTimeout, {}},
    FailureRow{FailureKind::XCANReceived, kCanReceived, {}},
    FailureRow{FailureKind::XUserBreak, kUserBreak, {kCanceledMarker, kAbortedMarker}},
    FailureRow{FailureKind::CommXModem, kXModemError, {kAbortedMarker}},
    FailureRow{FailureKind::Any, {}, {kAbortedMarker}},
};

std::string unconfirmedMessage(const std::string& pcName) {
    return "「" + pcName +
           "」は全て受信して確かめましたが、Pocketforgeから転送を終えた応答がありませんでした。";
}

// The entry's length as the listing gave it, header included; none when the
// record did not come from a listing or cannot be a length.
std::optional<std::uint64_t> listedLength(const FileInfo& record, bool listed) {
    // A negative size cannot be a length, so no length is checked then.
    if (!listed || record.size < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(record.size);
}

// "get" into `pcPath`, the data checked as an entry. A reply whose final
// line never comes after the whole entry arrived and was put in place counts
// as received, with a warning.
void receiveEntry(TCommPort& port, const std::string& cartridgePath, const std::string& pcPath,
                  std::optional<std::uint64_t> length, bool trimmed, const std::string& pcName,
                  OperationHost& host) {
    PartialKeepingTarget file(pcPath);
    EntryTrimmingTarget entryOnly(file);
    // The checker sits outermost, so it sees the whole stream before trimming drops the filler.
    // Both wrappers end in file, whose ".partial" is what gets put in place.
    EntryCheckingTarget checked(trimmed ? static_cast<ReceiveTarget&>(entryOnly) : file, length);
    try {
        CmdGet(port, cartridgePath, checked);
    } catch (const CommTimeoutException&) {
        // A timeout is forgiven only after Finish put the file in place. Before that it still ends
        // the run.
        if (!file.Finished())
            throw;
        host.warn(unconfirmedMessage(pcName));
    }
}

std::string unusableNameMessage(const std::string& cartridgeName) {
    return "カートリッジのファイル名「" + cp932ToUtf8(cartridgeName) +
           "」はPCのファイル名にできないため、受信できません。";
}

enum class PcEntry { Free, File, Folder };

// What the PC name already is: any entry but a folder counts as a file (a
// link that leads nowhere included).
PcEntry lookUp(const std::string& pcPath) {
    std::error_code error;
    const fs::file_status status = fs::status(pcPath, error);
    if (fs::is_directory(status))
        return PcEntry::Folder;
    // symlink_status catches a link that leads nowhere, which status reports as not existing.
    if (fs::exists(status) || fs::is_symlink(fs::symlink_status(pcPath, error)))
        return PcEntry::File;
    return PcEntry::Free;
}

} // namespace

const FailureTable kReceiveFailures = kReceiveRows;

ReceiveResult ReceiveFiles(const ReceiveRequest& request, Connection& connection, OperationHost& host) {
    ReceiveResult result;
    CommandFrame frame(host, connection, kReceiveFailures, {.selected = request.records.size()});
    if (!frame.ready())
        return result;
    ProgressRun progress(host.fileProgress());
    // run returns false when a failure ended the loop; skipped records do not count as failures.
    result.failed = !frame.run([&] {
        for (const FileInfo& record : request.records) {
            const std::string cartridgePath = request.area + "/" + record.name;
            // When pcFile is given, its file name is used only in the message texts and is never
            // passed to PcNameProblem. The path written is pcFile itself.
            const auto pcName = request.pcFile.empty() ? PcNameForCartridgeFile(record.name)
                                                       : fs::path(request.pcFile).filename().string();
            if (!pcName) {
                host.prompt().message(unusableNameMessage(record.name));
                continue;
            }
            const std::string pcPath =
                request.pcFile.empty() ? PcPathIn(request.pcFolder, *pcName) : request.pcFile;
            const PcEntry existing = lookUp(pcPath);
            if (existing == PcEntry::Folder) {
                host.prompt().message(kSameNameFolder);
                continue;
            }
            // Declining the overwrite skips this record without counting it or failing the run.
            if (existing == PcEntry::File && !host.askOverwrite(cp932ToUtf8(cartridgePath), pcPath))
                continue;
            progress.startFile(cp932ToUtf8(cartridgePath), progressBlocks(record.size));
            // The binding is made per file, so the callback and Cancel unbind before the next
            // record. A negative size gives a zero maximum and a zero total.
            ProgressBinding binding(DM.FileXModem, host.fileProgress(), progressBlocks(record.size),
                                    static_cast<std::uint64_t>(std::max<std::int64_t>(record.size, 0)));
            receiveEntry(frame.port(), cartridgePath, pcPath, listedLength(record, request.sizesListed),
                         request.trimToEntry, *pcName, host);
            // A file is counted only when receiveEntry returned, which includes the forgiven
            // timeout.
            ++result.received;
        }
    });
    // Also after a failure: the blocks kept as ".partial" show.
    host.refreshPane(Pane::Local);
    return result;
}

} // namespace pf
