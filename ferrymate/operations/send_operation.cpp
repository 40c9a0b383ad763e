#include "ferrymate/operations/send_operation.h"

#include "ferrymate/link/command_set.h"
#include "ferrymate/link/data_module.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/operations/area_occupancy.h"
#include "ferrymate/operations/command_frame.h"
#include "ferrymate/operations/entry_file_probe.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/operation_host.h"
#include "ferrymate/operations/pc_paths.h"
#include "ferrymate/operations/progress_binding.h"
#include "ferrymate/operations/progress_run.h"
#include "ferrymate/operations/prompt_interface.h"
#include "ferrymate/operations/renamed_entry_copy.h"
#include "ferrymate/operations/send_info.h"
#include "ferrymate/platform/private_work_folder.h"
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

bool isEmptyFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0 &&
           !error;
}

bool hasControlByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// hdrgen reads its config line by line: a value holding a line break (or any
// other control byte) would break it and build something else. Refused
// before anything is built or sent (the PC path itself before the dialog).
void refuseControlBytes(const SendInfo& fields) {
    for (const std::string* value : {&fields.name, &fields.info, &fields.resource, &fields.appId})
        if (hasControlByte(*value))
            throw CmdArgumentException(std::string(kControlInSendField));
}

// The path to send for a PC file: the file itself when it is an entry, else
// the entry hdrgen built from it; empty when the user cancelled the dialog.
std::string entryToSend(const std::string& pcPath, const FileInfo& record, const std::string& folder,
                        OperationHost& host, const EntryBuilderSetup& setup) {
    if (IsFileEntry(pcPath))
        return pcPath;
    if (hasControlByte(pcPath))
        throw CmdArgumentException(std::string(kControlInFileName));
    const bool resource = IsResourceFile(pcPath);
    SendInfo& fields = host.sendFields();
    if (resource)
        PrefillForResource(fields, record);
    else
        PrefillForPlainFile(fields, record);
    if (!host.askSendInfo(fields))
        return {};
    refuseControlBytes(fields);
    std::string built = BuildFileEntry(pcPath, resource, fields, folder, setup);
    // hdrgen says nothing of a failure (an empty file, a resource it cannot
    // read); the entry would fail to open once the cartridge waits for its
    // blocks. Fail the same way before the cartridge is asked to wait.
    if (!IsFileEntry(built))
        throw XFileOpenError("hdrgen が「" + pcPath + "」からファイルエントリを作れませんでした。");
    return built;
}

std::uint64_t fileBytes(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// One run's way to the cartridge area.
struct AreaPuts {
    TCommPort& port;
    const std::string& area;
    AreaOccupancy& occupancy;
    OperationHost& host;

    std::string pathOf(const std::string& name) const { return area + "/" + name; }

    void put(const std::string& path, const std::string& name, std::uint64_t bytes) {
        CmdPut(port, area, path);
        occupancy.stored(name, bytes);
    }

    // The old file deleted first, as the cartridge's own order has it: a
    // send that fails then leaves neither.
    void replaceInPlace(const std::string& path, const std::string& name, std::uint64_t bytes) {
        CmdDelete(port, pathOf(name));
        occupancy.removed(name);
        put(path, name, bytes);
    }

    // Never a moment without the file: the new one goes in under a
    // temporary name, then the old one is deleted and the new one renamed.
    // A failed send leaves the old file; a failure after it leaves the new
    // one under the temporary name, and the user is told that name.
    void replaceSafely(const std::string& path, const std::string& name, std::uint64_t bytes) {
        const std::string temporary = occupancy.temporaryNameFor(name);
        const std::filesystem::path copy = PrivateWorkFolder() / "replacement.vx";
        WriteRenamedEntryCopy(path, temporary, copy);
        put(copy.string(), temporary, bytes);
        try {
            CmdDelete(port, pathOf(name));
            occupancy.removed(name);
            CmdRename(port, pathOf(temporary), name);
            occupancy.renamed(temporary, name);
        } catch (...) {
            host.prompt().message(LeftUnderTemporaryName(cp932ToUtf8(name), cp932ToUtf8(pathOf(temporary))));
            throw;
        }
    }

    // A name the listing shows taken: asked about before anything is sent,
    // and replaced safely where the area has room for both files.
    bool replace(const std::string& path, const std::string& pcPath, const std::string& name,
                 std::uint64_t bytes) {
        if (!host.askOverwrite(cp932ToUtf8(pathOf(name)), pcPath))
            return false;
        if (occupancy.hasRoomFor(bytes)) {
            replaceSafely(path, name, bytes);
            return true;
        }
        if (!host.askReplaceInPlace(cp932ToUtf8(pathOf(name)), AreaOccupancy::StoredBytes(bytes),
                                    occupancy.freeBytes()))
            return false;
        replaceInPlace(path, name, bytes);
        return true;
    }

    // "put"; a taken name (by the listing, or by "450 NOT AVAILABLE" when
    // the listing was out of date) is replaced once the user agreed. False
    // when the user kept the cartridge's file.
    bool send(const std::string& path, const std::string& pcPath) {
        std::string name;
        const bool named = ReadEntryName(path, name);
        const std::uint64_t bytes = fileBytes(path);
        if (named && occupancy.holds(name))
            return replace(path, pcPath, name, bytes);
        try {
            put(path, name, bytes);
            return true;
        } catch (const CmdNotAvailableException&) {
            if (!named)
                throw;
            if (!host.askOverwrite(cp932ToUtf8(pathOf(name)), pcPath))
                return false;
            replaceSafely(path, name, bytes);
            return true;
        }
    }
};

} // namespace

const FailureTable kSendFailures = kSendRows;

SendResult SendFiles(const SendRequest& request, Connection& connection, OperationHost& host,
                     const EntryBuilderSetup& setup) {
    SendResult result;
    CommandFrame frame(host, connection, kSendFailures, {.selected = request.records.size()});
    if (!frame.ready())
        return result;
    ProgressRun progress(host.fileProgress());
    RemoteFileListVector unknown;
    AreaOccupancy unlisted(unknown);
    AreaPuts puts{frame.port(), request.area, request.occupancy ? *request.occupancy : unlisted, host};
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
            progress.startFile(record.name, progressBlocks(record.size));
            ProgressBinding binding(DM.FileXModem, host.fileProgress(), progressBlocks(record.size),
                                    static_cast<std::uint64_t>(std::max<std::int64_t>(record.size, 0)));
            if (!puts.send(path, pcPath))
                continue;
            ++result.sent;
            SentEntry& sent = result.entries.emplace_back(SentEntry{{}, fileBytes(path)});
            ReadEntryName(path, sent.name);
        }
    });
    host.refreshPane(Pane::Remote);
    return result;
}

} // namespace pf
