#include "ferrymate/operations/pc_delete_operation.h"

#include "ferrymate/listing/listing_edits.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/pc_paths.h"
#include "ferrymate/operations/prompt_interface.h"
#include "ferrymate/platform/system_reason.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

namespace pf {
namespace {

std::vector<FileInfo> trashable(const std::vector<FileInfo>& records) {
    std::vector<FileInfo> entries;
    for (const FileInfo& record : records)
        if (record.name != "..")
            entries.push_back(record);
    return entries;
}

bool askFirst(const std::vector<FileInfo>& entries, Prompt& prompt) {
    return prompt.confirm(entries.size() == 1 ? messages::TrashOneQuestion(entries.front().name)
                                              : messages::TrashManyQuestion(entries.size()));
}

// Makes sure that the trash in the user's data folder exists. Without it the
// desktop's trash call would put entries into "files" and "info" folders of
// the working folder instead, where the user would never look for them.
std::optional<std::string> prepareHomeTrash() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return messages::TrashUnavailable("", SystemReason(ENOENT));
    const std::filesystem::path trash =
        std::filesystem::path(QFile::encodeName(data).toStdString()) / "Trash";
    std::error_code error;
    for (const char* part : {"files", "info"})
        if (std::filesystem::create_directories(trash / part, error); error)
            return messages::TrashUnavailable(trash.string(), SystemReason(error));
    return std::nullopt;
}

// Moves `path` to the trash; the system's reason when it could not.
std::optional<std::string> moveToTrash(const std::string& path) {
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (file.moveToTrash())
        return std::nullopt;
    return SystemReasonOfText(file.errorString().toStdString());
}

} // namespace

PcDeleteResult TrashPcEntries(const PcDeleteRequest& request, std::vector<FileInfo>& listing,
                              Prompt& prompt) {
    PcDeleteResult result;
    const std::vector<FileInfo> entries = trashable(request.records);
    if (entries.empty() || !askFirst(entries, prompt))
        return result;
    if (auto problem = prepareHomeTrash()) {
        prompt.message(*problem);
        return result;
    }
    for (const FileInfo& entry : entries) {
        if (auto reason = moveToTrash(PcPathIn(request.folder, entry.name))) {
            prompt.message(messages::TrashFailed(entry.name, *reason));
            break;
        }
        RemoveRecord(listing, entry);
        result.trashed.push_back(entry);
    }
    return result;
}

} // namespace pf
