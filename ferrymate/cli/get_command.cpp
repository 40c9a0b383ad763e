#include "ferrymate/cli/cartridge_name.h"
#include "ferrymate/cli/commands.h"
#include "ferrymate/cli/json_text.h"
#include "ferrymate/cli/usage_error.h"
#include "ferrymate/operations/area_listing_operation.h"
#include "ferrymate/operations/pc_paths.h"
#include "ferrymate/operations/receive_operation.h"
#include "ferrymate/platform/text_codec.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

namespace pf::ferry {
namespace {

struct Received {
    std::string name; // the cartridge path, UTF-8
    std::string file; // the PC file
    std::int64_t size = 0;
};

std::string targetFolder(const CommandContext& context) {
    const std::string* given = context.option("-o");
    const std::string folder = given ? *given : ".";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw UsageError("get: -o " + folder + ": no such folder");
    return folder;
}

// The listings of the areas `names` are in, read once each; false when a
// read failed (reported).
bool readAreas(const std::vector<CartridgeName>& names, std::map<std::string, RemoteFileListVector>& listings,
               CommandContext& context) {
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
    const std::string folder = targetFolder(context);
    refuseClashes(names, folder);

    std::vector<Received> received;
    std::map<std::string, RemoteFileListVector> listings;
    if (context.session.connect() && readAreas(names, listings, context)) {
        context.host.setWhenExists(WhenExists::Replace);
        for (const CartridgeName& name : names) {
            if (Interrupted())
                break;
            const std::optional<FileInfo> listed = listedRecord(name, listings[name.area]);
            FileInfo record = listed.value_or(FileInfo{});
            record.name = name.name;
            context.host.setSubject("get " + cp932ToUtf8(name.path()));
            const ReceiveResult result = ReceiveFiles({{record}, folder, name.area, listed.has_value()},
                                                      context.session.connection(), context.host);
            if (result.received == 1)
                received.push_back({cp932ToUtf8(name.path()),
                                    PcPathIn(folder, PcNameForCartridgeFile(name.name).value_or("")),
                                    record.size});
        }
    }
    if (context.json()) {
        std::vector<std::string> files;
        for (const Received& file : received)
            files.push_back(JsonObject({{"name", JsonString(file.name)},
                                        {"file", JsonString(file.file)},
                                        {"size", std::to_string(file.size)}}));
        WriteJsonResult(context, {{"received", JsonArray(files)}});
    } else {
        for (const Received& file : received)
            WriteOutput(file.name + " -> " + file.file + "\n");
    }
}

} // namespace pf::ferry
