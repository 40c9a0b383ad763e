#include "ferrymate/operations/send_operation.h"

#include "ferrymate/link/command_set.h"
#include "ferrymate/link/data_module.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/operations/command_frame.h"
#include "ferrymate/operations/entry_file_tests.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/operation_host.h"
#include "ferrymate/operations/pc_paths.h"
#include "ferrymate/operations/progress_binding.h"
#include "ferrymate/operations/progress_run.h"
#include "ferrymate/operations/prompt.h"
#include "ferrymate/operations/send_info.h"
#include "ferrymate/platform/text_codec.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <utility>

namespace pf {
namespace {

using namespace messages;

const std::array kSendRows{
    FailureRow{FailureKind::CmdFileSystem, kAreaFull, {}},
    FailureRow{FailureKind::CommTimeout, kTimeout, {}},
    FailureRow{FailureKind::XUserBreak, kUserBreak, {}},
    FailureRow{FailureKind::XCANReceived, kCanReceived, {}},
    FailureRow{FailureKind::CommXModem, kXModemError, {}},
    FailureRow{FailureKind::Cmd, {}, {kAbortedMarker}},
    FailureRow{FailureKind::Any, {}, {kAbortedMarker}},
};

int blocksOf(std::int64_t size) {
    return static_cast<int>(std::clamp<std::int64_t>((size + 127) / 128, 0, std::numeric_limits<int>::max()));
}

bool isEmptyFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0 &&
           !error;
}

// The path to send for a PC file: the file itself when it is an entry, else
// the entry hdrgen built from it; empty when the user cancelled the dialog.
std::string entryToSend(const std::string& pcPath, const FileInfo& record, const std::string& folder,
                        OperationHost& host, const EntryBuilderSetup& setup) {
    if (IsFileEntry(pcPath))
        return pcPath;
    const bool resource = IsResourceFile(pcPath);
    SendInfo& fields = host.sendFields();
    if (resource)
        PrefillForResource(fields, record);
    else
        PrefillForPlainFile(fields, record);
    if (!host.askSendInfo(fields))
        return {};
    std::string built = BuildFileEntry(pcPath, resource, fields, folder, setup);
    // hdrgen says nothing of a failure (an empty file, a resource it cannot
    // read); the entry would fail to open once the cartridge waits for its
    // blocks. Fail the same way before the cartridge is asked to wait.
    if (!IsFileEntry(built))
        throw XFileOpenError();
    return built;
}

// "put", and on "450 NOT AVAILABLE" the question, "delete" and a second
// "put". False when the user kept the cartridge's file.
bool putEntry(TCommPort& port, const std::string& area, const std::string& path, const std::string& pcPath,
              OperationHost& host) {
    try {
        CmdPut(port, area, path);
        return true;
    } catch (const CmdNotAvailableException&) {
        std::string name;
        if (!ReadEntryName(path, name))
            throw;
        if (!host.askOverwrite(cp932ToUtf8(area + "/" + name), pcPath))
            return false;
        CmdDelete(port, area + "/" + name);
        CmdPut(port, area, path);
        return true;
    }
}

} // namespace

const FailureTable kSendFailures = kSendRows;

SendResult SendFiles(const SendRequest& request, Connection& connection, OperationHost& host,
                     const EntryBuilderSetup& setup) {
    SendResult result;
    CommandFrame frame(host, connection, kSendFailures, {.selected = request.records.size()});
    if (!frame.ready())
        return result;
    ProgressRun progress(host.fileProgress());
    result.failed = !frame.run([&] {
        bool folderSkipped = false;
        for (const FileInfo& record : request.records) {
            if (record.isDirectory) {
                if (!std::exchange(folderSkipped, true)) // one message for all the folders
                    host.prompt().message(kNoFolderSend);
                continue;
            }
            const std::string pcPath = PcPathIn(request.pcFolder, record.name);
            if (isEmptyFile(pcPath)) { // hdrgen cannot wrap it, and it is no entry
                host.prompt().message(EmptyFileNotSent(record.name));
                continue;
            }
            const std::string path = entryToSend(pcPath, record, request.pcFolder, host, setup);
            if (path.empty())
                continue;
            progress.startFile(record.name, blocksOf(record.size));
            ProgressBinding binding(DM.FileXModem, host.fileProgress(), blocksOf(record.size),
                                    static_cast<std::uint64_t>(std::max<std::int64_t>(record.size, 0)));
            if (putEntry(frame.port(), request.area, path, pcPath, host))
                ++result.sent;
        }
    });
    host.refreshPane(Pane::Remote);
    return result;
}

} // namespace pf
