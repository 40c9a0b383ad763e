/*
 * Runs put. Each operand is resolved to an absolute path and a local file record before the link
 * is touched, duplicates are dropped, and the header overrides are parsed. Once connected, the
 * area is listed once, and that listing backs an AreaOccupancy shared by every send; the host is
 * told how to treat existing names and lack of room. Files are sent one at a time until all are
 * done or an interrupt arrives. Only files whose send reports exactly one file sent appear in the
 * result, as JSON or as one line each.
 */
#include "ferrymate/cli/cartridge_name.h"
#include "ferrymate/cli/commands.h"
#include "ferrymate/cli/distinct.h"
#include "ferrymate/cli/json_text.h"
#include "ferrymate/cli/send_overrides.h"
#include "ferrymate/cli/usage_error.h"
#include "ferrymate/listing/local_file_list_vector.h"
#include "ferrymate/operations/area_listing_operation.h"
#include "ferrymate/operations/send_operation.h"
#include "ferrymate/platform/text_codec.h"

#include <filesystem>

namespace pf::ferry {
namespace {

namespace fs = std::filesystem;

struct PcFile {
    fs::path path; // absolute and normal, so that a file given twice is one
    FileInfo record;
    friend bool operator==(const PcFile& a, const PcFile& b) { return a.path == b.path; }
};

PcFile pcFile(const std::string& typed) {
    std::error_code error;
    // weakly_canonical resolves "." and ".." and the links of the existing part of the path, so
    // "a/../f" and "f" compare equal later. Any filesystem error is treated as no such file.
    const fs::path path = fs::weakly_canonical(fs::absolute(typed), error);
    auto record = error ? std::nullopt : LocalFileRecord(path.string());
    if (!record)
        throw UsageError("put: " + typed + ": no such file");
    return {path, *record};
}

bool readArea(const std::string& area, RemoteFileListVector& listing, CommandContext& context) {
    context.host.setSubject("put: ls " + area);
    return ReadCartridgeArea(area, listing, context.session.connection(), context.host);
}

} // namespace

void RunPut(CommandContext& context) {
    const auto& operands = context.invocation.operands;
    if (operands.empty())
        throw UsageError("put: name the PC files to send");
    std::vector<PcFile> files;
    for (const std::string& typed : operands)
        files.push_back(pcFile(typed));
    // Distinct compares PcFile by path only, through the operator== above, so two operands that
    // resolve to the same file are sent once.
    files = Distinct(files);
    const SendOverrides overrides = ParseSendOverrides(context);
    // This check runs after duplicates are dropped: "put f ./f --name x" passes, since the two
    // operands collapse to one file.
    if (overrides.name && files.size() > 1)
        throw UsageError("put: --name names one file; give one FILE with it");
    const std::string& area = context.invocation.global.area;

    const bool inPlace = context.hasOption("--replace-in-place");
    struct Sent {
        std::string file;
        SentEntry entry;
    };
    std::vector<Sent> sent;
    RemoteFileListVector listing;
    if (context.session.connect() && readArea(area, listing, context)) {
        // Read once for the run: the names it holds are asked about before
        // anything is sent, and it is kept up to date as files go in.
        AreaOccupancy occupancy(listing);
        // --replace-in-place implies replacing. Only --replace-in-place also lets the host delete
        // first when the area lacks room.
        context.host.setWhenExists(context.hasOption("--replace") || inPlace ? WhenExists::Replace
                                                                             : WhenExists::Refuse);
        context.host.setWhenNoRoom(inPlace ? WhenNoRoom::DeleteFirst : WhenNoRoom::Refuse);
        context.host.setSendOverrides(overrides);
        for (const PcFile& file : files) {
            if (Interrupted())
                break;
            context.host.setSubject("put " + file.path.string());
            context.host.setSendFileName(file.path.filename().string());
            const SendResult result =
                SendFiles({{file.record}, file.path.parent_path().string(), area, &occupancy},
                          context.session.connection(), context.host);
            // A file counts only when exactly one was sent. Otherwise it is left out of the result
            // and the loop goes on to the next file.
            if (result.sent == 1)
                sent.push_back({file.path.string(), result.entries.front()});
        }
    }
    // JSON lists only the sent files, each with its cartridge path members and the entry's byte
    // count. Without JSON, only successes are printed here.
    if (context.json()) {
        std::vector<std::string> shown;
        for (const Sent& file : sent) {
            JsonMembers members{{"file", JsonString(file.file)}};
            for (auto& member : PathMembers({area, file.entry.name}))
                members.push_back(std::move(member));
            members.emplace_back("size", std::to_string(file.entry.bytes));
            members.emplace_back("area", JsonString(area));
            shown.push_back(JsonObject(members));
        }
        WriteJsonResult(context, {{"sent", JsonArray(shown)}});
    } else {
        for (const Sent& file : sent)
            WriteSuccessLine(context, file.file + " -> " + area);
    }
}

} // namespace pf::ferry
