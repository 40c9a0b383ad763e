/*
 * Runs "get" in stages. It parses the names, chooses the target and refuses PC path clashes, all
 * before connecting. It then reads each needed area listing once and receives the names one at a
 * time, recording each PC file and its size. Ctrl-C is checked between names. At the end it prints
 * either a JSON "received" array or one success line per file; nothing is printed as text when the
 * file went to standard output.
 */
#include "ferrymate/cli/cartridge_name.h"
#include "ferrymate/cli/commands.h"
#include "ferrymate/cli/json_text.h"
#include "ferrymate/cli/usage_error.h"
#include "ferrymate/operations/area_listing_operation.h"
#include "ferrymate/operations/pc_paths.h"
#include "ferrymate/operations/receive_operation.h"
#include "ferrymate/platform/private_work_folder.h"
#include "ferrymate/platform/text_codec.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

namespace pf::ferry {
namespace {

// file is "-" when the data went to standard output; size is 0 when the file size could not be
// read.
struct Received {
    CartridgeName name;
    std::string file; // the PC file
    std::int64_t size = 0;
};

// Where the received files go: a folder (-o) or, for one name, a file or
// standard output (-O).
struct Target {
    std::string folder = ".";
    std::string file; // -O FILE; empty: "<name>.vx" in the folder
    bool toStdout = false;
};

// -O and -o exclude each other, and -O takes exactly one name. "-O -" receives into "received.vx"
// in the private work folder and is refused with --json, which also writes to standard output. An
// -o folder must already exist, and the default is ".". With -O, folder stays ".".
Target target(const CommandContext& context, std::size_t names) {
    Target target;
    const std::string* file = context.option("-O");
    const std::string* folder = context.option("-o");
    if (file && folder)
        throw UsageError("get: -o and -O exclude each other");
    if (file && names != 1)
        throw UsageError("get: -O names the file of one NAME; give one NAME with it");
    if (file && *file == "-") {
        if (context.json())
            throw UsageError(
                "get: -O - writes the file on standard output, where --json writes its document");
        target.toStdout = true;
        target.file = (PrivateWorkFolder() / "received.vx").string();
        return target;
    }
    if (file) {
        if (file->empty())
            throw UsageError("get: -O needs a file name");
        target.file = *file;
        return target;
    }
    target.folder = folder ? *folder : ".";
    std::error_code error;
    if (!std::filesystem::is_directory(target.folder, error))
        throw UsageError("get: -o " + target.folder + ": no such folder");
    return target;
}

// Copies the received file to standard output, then removes it.
void writeToStdout(const std::string& file) {
    // Reads the whole file into memory before writing it; a failure to remove the file afterwards
    // is ignored.
    std::ifstream in(file, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WriteOutput(data);
    std::error_code error;
    std::filesystem::remove(file, error);
}

// The listings of the areas `names` are in, read once each; false when a
// read failed (reported).
bool readAreas(const std::vector<CartridgeName>& names, std::map<std::string, RemoteFileListVector>& listings,
               CommandContext& context) {
    // Keyed by area, so /rom0/A, /rom0/B and /ram0/C need two reads. listings[name.area] creates
    // the entry before ReadCartridgeArea fills it.
    for (const CartridgeName& name : names) {
        if (listings.contains(name.area))
            continue;
        context.host.setSubject("get: ls " + name.area);
        // The records are enough: a get needs no free space.
        if (!ReadCartridgeArea(name.area, listings[name.area], context.session.connection(), context.host,
                               AreaParts::FilesOnly))
            return false;
    }
    return true;
}

// Two names that would land on one PC file (the same name in both areas)
// are refused before anything is received: the second would replace the
// first.
void refuseClashes(const std::vector<CartridgeName>& names, const std::string& folder) {
    // Maps each PC path to the first name that produces it; a second name with the same path is
    // refused. Names without a PC name are skipped here.
    std::map<std::string, const CartridgeName*> byFile;
    for (const CartridgeName& name : names) {
        const auto pcName = PcNameForCartridgeFile(name.name);
        if (!pcName)
            continue; // refused on its own when its turn comes
        const std::string file = PcPathIn(folder, *pcName);
        const auto [at, added] = byFile.emplace(file, &name);
        if (!added)
            throw UsageError("get: " + cp932ToUtf8(at->second->path()) + " and " + cp932ToUtf8(name.path()) +
                             " would both be received as " + file + "; get them into different folders");
    }
}

// The listed record of `name`; nullopt when the area does not list it (the
// cartridge then answers for it).
std::optional<FileInfo> listedRecord(const CartridgeName& name, const RemoteFileListVector& listing) {
    // Matches the exact cartridge name bytes and returns a copy of the record.
    const auto found = std::find_if(listing.begin(), listing.end(),
                                    [&](const FileInfo& record) { return record.name == name.name; });
    if (found == listing.end())
        return std::nullopt;
    return *found;
}

} // namespace

void RunGet(CommandContext& context) {
    const std::vector<CartridgeName> names =
        ParseCartridgeNames(context.invocation.operands, context.invocation.global.area,
                            "get: name the cartridge files to receive");
    const Target into = target(context, names.size());
    const std::string& folder = into.folder;
    refuseClashes(names, folder);

    std::vector<Received> received;
    std::map<std::string, RemoteFileListVector> listings;
    // When connecting or reading a listing fails, nothing is received, but the output below is
    // still written (an empty JSON array).
    if (context.session.connect() && readAreas(names, listings, context)) {
        // --no-clobber does not apply to "-O -", whose work file is always replaced.
        context.host.setWhenExists(context.hasOption("--no-clobber") && !into.toStdout ? WhenExists::Keep
                                                                                       : WhenExists::Replace);
        for (const CartridgeName& name : names) {
            if (Interrupted())
                break;
            const std::optional<FileInfo> listed = listedRecord(name, listings[name.area]);
            // An unlisted name gets a default record carrying only its name. The fourth field says
            // whether the record came from the listing, and the fifth field is true unless --raw
            // was given.
            FileInfo record = listed.value_or(FileInfo{});
            record.name = name.name;
            context.host.setSubject("get " + cp932ToUtf8(name.path()));
            const ReceiveResult result = ReceiveFiles(
                {{record}, folder, name.area, listed.has_value(), !context.hasOption("--raw"), into.file},
                context.session.connection(), context.host);
            // Only a name counted as exactly one received file is recorded; otherwise the loop
            // moves to the next name.
            if (result.received != 1)
                continue;
            // Builds the path the same way refuseClashes does; with -O the given file is used.
            const std::string file = into.file.empty()
                                         ? PcPathIn(folder, PcNameForCartridgeFile(name.name).value_or(""))
                                         : into.file;
            std::error_code error;
            // The size is read before writeToStdout removes the work file.
            const auto size = std::filesystem::file_size(file, error);
            if (into.toStdout)
                writeToStdout(file);
            received.push_back(
                {name, into.toStdout ? "-" : file, error ? 0 : static_cast<std::int64_t>(size)});
        }
    }
    if (context.json()) {
        std::vector<std::string> files;
        for (const Received& file : received) {
            JsonMembers members = PathMembers(file.name);
            members.emplace_back("file", JsonString(file.file));
            members.emplace_back("size", std::to_string(file.size));
            files.push_back(JsonObject(members));
        }
        WriteJsonResult(context, {{"received", JsonArray(files)}});
    } else if (!into.toStdout) {
        for (const Received& file : received)
            WriteSuccessLine(context, cp932ToUtf8(file.name.path()) + " -> " + file.file);
    }
}

} // namespace pf::ferry
