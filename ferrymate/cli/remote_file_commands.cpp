/*
 * Implements rm, mv and setinfo on cartridge files. Each command parses its operands into
 * area-qualified cartridge names before connecting, so usage errors come without touching the
 * link. It then runs its remote operation with the host's subject set for messages, and in JSON
 * mode writes what was done. rm groups names by area and stops at the first area whose deletion
 * failed; mv and setinfo act on a single file.
 */
#include "ferrymate/cli/cartridge_name.h"
#include "ferrymate/cli/commands.h"
#include "ferrymate/cli/console_dialogs.h"
#include "ferrymate/cli/distinct.h"
#include "ferrymate/cli/json_text.h"
#include "ferrymate/cli/usage_error.h"
#include "ferrymate/operations/delete_operation.h"
#include "ferrymate/operations/rename_operation.h"
#include "ferrymate/operations/setinfo_operation.h"
#include "ferrymate/platform/text_codec.h"

namespace pf::ferry {
namespace {

// Builds a record that carries only the name; every other field keeps FileInfo's defaults.
FileInfo recordNamed(const std::string& name) {
    FileInfo record;
    record.name = name;
    return record;
}

// Keeps order and duplicates, so the result lines up one-to-one with the records that removeInArea
// builds with the same filter.
std::vector<CartridgeName> namesIn(const std::vector<CartridgeName>& names, const std::string& area) {
    std::vector<CartridgeName> inArea;
    for (const CartridgeName& name : names)
        if (name.area == area)
            inArea.push_back(name);
    return inArea;
}

// Deletes the `names` of one area; the names deleted go to `removed`. False
// when a failure ended the run.
bool removeInArea(const std::vector<CartridgeName>& names, const std::string& area,
                  std::vector<CartridgeName>& removed, CommandContext& context) {
    DeleteRequest request{{}, area};
    for (const CartridgeName& name : names)
        if (name.area == area)
            request.records.push_back(recordNamed(name.name));
    if (request.records.empty())
        return true;
    const std::vector<CartridgeName> paths = namesIn(names, area);
    std::string subject = "rm";
    for (const CartridgeName& path : paths)
        subject += " " + cp932ToUtf8(path.path());
    context.host.setSubject(subject);
    const DeleteResult result = DeleteRemoteFiles(request, context.session.connection(), context.host);
    // The first result.deleted names are taken as removed, in request order. For example, with
    // three names and two deleted, the first two are recorded. The min caps the count at the
    // number of names given.
    removed.insert(removed.end(), paths.begin(),
                   paths.begin() + std::min<std::size_t>(result.deleted, paths.size()));
    // A failure stops RunRemove from going on to later areas, but names deleted before the failure
    // are still recorded in `removed`.
    return !result.failed;
}

} // namespace

void RunRemove(CommandContext& context) {
    const std::vector<CartridgeName> names =
        ParseCartridgeNames(context.invocation.operands, context.invocation.global.area,
                            "rm: name the cartridge files to delete");

    std::vector<CartridgeName> removed;
    if (context.session.connect()) {
        // One run per area, in the order the areas first appear.
        std::vector<std::string> areas;
        for (const CartridgeName& name : names)
            areas.push_back(name.area);
        for (const std::string& area : Distinct(areas))
            if (!removeInArea(names, area, removed, context))
                break;
    }
    // Without JSON, nothing is printed on success.
    if (context.json()) {
        std::vector<std::string> shown;
        for (const CartridgeName& name : removed)
            shown.push_back(JsonObject(PathMembers(name)));
        WriteJsonResult(context, {{"removed", JsonArray(shown)}});
    }
}

void RunRename(CommandContext& context) {
    const auto& operands = context.invocation.operands;
    if (operands.size() != 2)
        throw UsageError("mv: give NAME and NEWNAME");
    const CartridgeName old = ParseCartridgeName(operands[0], context.invocation.global.area);
    // NEWNAME defaults to the old file's area, so "mv a/f g" stays in area a. Naming a different
    // area explicitly is refused.
    const CartridgeName renamed = ParseCartridgeName(operands[1], old.area);
    if (renamed.area != old.area)
        throw UsageError("mv: a file stays in its area (" + old.area + ")");
    // The new name is the text after the last slash, taken as typed. With no slash, rfind gives
    // npos, and npos + 1 wraps to 0, so the whole operand is used.
    const std::string newName = operands[1].substr(operands[1].rfind('/') + 1);

    bool done = false;
    if (context.session.connect()) {
        context.host.setSubject("mv " + cp932ToUtf8(old.path()) + " " + newName);
        std::vector<FileInfo> listing;
        done = RenameRemoteFile({old.area, old.name, newName}, listing, context.session.connection(),
                                context.host)
                   .renamed;
        // On failure, the host is asked to report it. The listing filled in by the rename is not
        // used further.
        if (!done)
            context.host.reportUnshownFailure();
    }
    if (context.json()) {
        JsonMembers members{{"renamed", done ? "true" : "false"}};
        for (auto& member : PathMembers(old))
            members.push_back(std::move(member));
        for (auto& member : PathMembers(renamed, "new"))
            members.push_back(std::move(member));
        WriteJsonResult(context, std::move(members));
    }
}

void RunSetInfo(CommandContext& context) {
    const auto& operands = context.invocation.operands;
    if (operands.size() != 2)
        throw UsageError("setinfo: give NAME and TEXT");
    const CartridgeName name = ParseCartridgeName(operands[0], context.invocation.global.area);
    // The text is converted to Shift-JIS before connecting, so text with no Shift-JIS spelling
    // fails as a usage error without touching the link.
    const auto text = utf8ToCp932(operands[1]);
    if (!text)
        throw UsageError("setinfo: \"" + operands[1] + "\" has no Shift-JIS spelling");

    bool sent = false;
    if (context.session.connect()) {
        context.host.setSubject("setinfo " + cp932ToUtf8(name.path()));
        ConsoleDialogs dialogs;
        // The description reaches SetRemoteInfo through the dialogs object, not through the
        // request.
        dialogs.setDescription(*text);
        sent = SetRemoteInfo({{recordNamed(name.name)}, name.area}, context.session.connection(),
                             context.host, dialogs)
                   .sent;
    }
    if (context.json()) {
        JsonMembers members{{"set", sent ? "true" : "false"}};
        for (auto& member : PathMembers(name))
            members.push_back(std::move(member));
        // JSON echoes the description as typed in UTF-8, not the converted bytes.
        members.emplace_back("description", JsonString(operands[1]));
        WriteJsonResult(context, std::move(members));
    }
}

} // namespace pf::ferry
