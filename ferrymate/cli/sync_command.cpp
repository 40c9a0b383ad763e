/*
 * Runs sync. Before connecting, every *.vx entry file of one folder is read, entries that clash by
 * cartridge name are refused, and files without an entry header are reported and left out. After
 * listing the area, PlanSync splits the entries into those to send and those kept, plus, with
 * --delete, listed files to remove. Sends run one by one with replacing allowed and stop at the
 * first failure or interrupt; deletions run only when every planned send went through. A dry run
 * connects and lists but changes nothing, and the results are shown as JSON or as one line per
 * file plus a summary.
 */
#include "ferrymate/cli/cartridge_name.h"
#include "ferrymate/cli/commands.h"
#include "ferrymate/cli/json_text.h"
#include "ferrymate/cli/sync_plan.h"
#include "ferrymate/cli/usage_error.h"
#include "ferrymate/listing/local_file_list_vector.h"
#include "ferrymate/operations/area_listing_operation.h"
#include "ferrymate/operations/delete_operation.h"
#include "ferrymate/operations/send_operation.h"
#include "ferrymate/platform/text_codec.h"

#include <filesystem>
#include <map>

namespace pf::ferry {
namespace {

namespace fs = std::filesystem;

// Two files of the folder that hold entries of one name: the second would
// replace the first.
void refuseClashes(const std::vector<LocalEntry>& entries) {
    // The map keeps the first file seen for each name, so the error can name both files. Files
    // arrive sorted by file name from ReadLocalEntries, so the earlier file name comes first.
    std::map<std::string, const LocalEntry*> byName;
    for (const LocalEntry& entry : entries) {
        const auto [at, added] = byName.emplace(entry.name, &entry);
        if (!added)
            throw UsageError("sync: " + at->second->file.string() + " and " + entry.file.string() +
                             " both hold the entry \"" + VisibleName(cp932ToUtf8(entry.name)) + "\"");
    }
}

bool sendEntry(const LocalEntry& entry, const std::string& area, AreaOccupancy& occupancy,
               CommandContext& context) {
    // The file is read again here for its record. A file that vanished or became unreadable since
    // planning is reported and ends the sends.
    const auto record = LocalFileRecord(entry.file.string());
    if (!record) {
        context.host.report(entry.file.string() + ": cannot be read", ExitCode::TransferFailed);
        return false;
    }
    context.host.setSubject("sync " + entry.file.string());
    return SendFiles({{*record}, entry.file.parent_path().string(), area, &occupancy},
                     context.session.connection(), context.host)
               .sent == 1;
}

std::string entryJson(const LocalEntry& entry, const std::string& area, bool withSize) {
    JsonMembers members{{"file", JsonString(entry.file.string())}};
    for (auto& member : PathMembers({area, entry.name}))
        members.push_back(std::move(member));
    if (withSize)
        members.emplace_back("size", std::to_string(entry.length));
    return JsonObject(members);
}

} // namespace

void RunSync(CommandContext& context) {
    const auto& operands = context.invocation.operands;
    if (operands.size() != 1)
        throw UsageError("sync: name one folder of entries (DIR/*.vx)");
    const fs::path folder = operands.front();
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw UsageError("sync: " + folder.string() + ": no such folder");
    const std::string& area = context.invocation.global.area;
    const bool dryRun = context.hasOption("--dry-run");

    std::vector<fs::path> notEntries;
    std::vector<LocalEntry> entries = ReadLocalEntries(folder, notEntries);
    refuseClashes(entries);
    // Such files are reported with TransferFailed, but the run goes on with the readable entries.
    for (const fs::path& file : notEntries)
        context.host.report(file.string() + ": holds no file entry (no \"#!ws\" header); left out",
                            ExitCode::TransferFailed);

    SyncPlan plan;
    std::vector<const LocalEntry*> sent;
    std::vector<FileInfo> deleted;
    RemoteFileListVector listing;
    if (context.session.connect()) {
        context.host.setSubject("sync: ls " + area);
        if (ReadCartridgeArea(area, listing, context.session.connection(), context.host)) {
            // entries is moved into the plan, so from here on only plan.send and plan.keep hold
            // the entries.
            plan = PlanSync(std::move(entries), listing, context.hasOption("--delete"));
            if (!dryRun) {
                AreaOccupancy occupancy(listing);
                context.host.setWhenExists(WhenExists::Replace);
                for (const LocalEntry& entry : plan.send) {
                    // Stops at the first failed send, so later entries are neither sent nor
                    // counted.
                    if (Interrupted() || !sendEntry(entry, area, occupancy, context))
                        break;
                    sent.push_back(&entry);
                }
                // Deleting is skipped after any unsent entry or an interrupt. With --delete and
                // nothing to send, both sizes are 0 and deletion goes ahead.
                if (!plan.remove.empty() && sent.size() == plan.send.size() && !Interrupted()) {
                    context.host.setSubject("sync: rm");
                    const DeleteResult result =
                        DeleteRemoteFiles({plan.remove, area}, context.session.connection(), context.host);
                    // The first result.deleted records of plan.remove are taken as deleted, in
                    // request order.
                    deleted.assign(plan.remove.begin(), plan.remove.begin() + result.deleted);
                }
            }
        }
    }
    // A dry run tells what a run would do.
    std::vector<const LocalEntry*> toSend;
    for (const LocalEntry& entry : plan.send)
        toSend.push_back(&entry);
    // Both lists point into plan.send, so plan must outlive the output below.
    const auto& shownSent = dryRun ? toSend : sent;
    const std::vector<FileInfo>& shownDeleted = dryRun ? plan.remove : deleted;

    // When connecting or listing failed, plan stays empty and every list and count below is empty
    // or 0.
    if (context.json()) {
        std::vector<std::string> sentJson, keptJson, deletedJson;
        for (const LocalEntry* entry : shownSent)
            sentJson.push_back(entryJson(*entry, area, true));
        // The kept list is the same in a dry run and a real run, since keeping needs no action.
        for (const LocalEntry& entry : plan.keep)
            keptJson.push_back(entryJson(entry, area, false));
        for (const FileInfo& record : shownDeleted)
            deletedJson.push_back(JsonObject(PathMembers({area, record.name})));
        WriteJsonResult(context, {{"area", JsonString(area)},
                                  {"dryRun", dryRun ? "true" : "false"},
                                  {"sent", JsonArray(sentJson)},
                                  {"kept", JsonArray(keptJson)},
                                  {"deleted", JsonArray(deletedJson)}});
        return;
    }
    for (const LocalEntry* entry : shownSent)
        WriteSuccessLine(context, (dryRun ? "would put " : "") + entry->file.string() + " -> " +
                                      VisibleName(cp932ToUtf8(area + "/" + entry->name)));
    for (const FileInfo& record : shownDeleted)
        WriteSuccessLine(context, (dryRun ? "would delete " : "deleted ") +
                                      VisibleName(cp932ToUtf8(area + "/" + record.name)));
    const std::string sentCount = std::to_string(shownSent.size());
    const std::string deletedCount = std::to_string(shownDeleted.size());
    const std::string keptCount = std::to_string(plan.keep.size());
    // For example, area "a" with 2 entries to send, 3 kept and 1 to delete prints "a: 2 to send, 3
    // kept, 1 to delete" in a dry run.
    WriteSuccessLine(
        context, area + ": " +
                     (dryRun ? sentCount + " to send, " + keptCount + " kept, " + deletedCount + " to delete"
                             : sentCount + " sent, " + keptCount + " kept, " + deletedCount + " deleted"));
}

} // namespace pf::ferry
