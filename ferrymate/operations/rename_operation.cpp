/*
 * Renames a cartridge file with the rename command inside a command frame. The typed UTF-8 name is
 * converted to Shift-JIS first, and the listing record is updated on success.
 */
#include "ferrymate/operations/rename_operation.h"

#include "ferrymate/link/command_set.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/listing/listing_edits.h"
#include "ferrymate/operations/command_frame.h"
#include "ferrymate/platform/text_codec.h"

#include <array>

namespace pf {
namespace {

const std::array kRenameRows{
    FailureRow{FailureKind::CmdArgument, {}, {}},
    FailureRow{FailureKind::Any, {}, {}, true},
};

// An unencodable name throws CmdArgumentException, so it is reported through the CmdArgument row
// before anything is sent.
std::string cartridgeName(const std::string& typed) {
    auto name = utf8ToCp932(typed);
    if (!name)
        throw CmdArgumentException("新しい名前「" + typed +
                                   "」にはShift-JISで表せない文字が含まれています。");
    return *name;
}

} // namespace

const FailureTable kRenameFailures = kRenameRows;

RenameResult RenameRemoteFile(const RenameRequest& request, std::vector<FileInfo>& listing,
                              Connection& connection, OperationHost& host) {
    RenameResult result;
    CommandFrame frame(host, connection, kRenameFailures);
    if (!frame.ready())
        return result;
    result.renamed = frame.run([&] {
        const std::string newName = cartridgeName(request.newName);
        CmdRename(frame.port(), request.area + "/" + request.oldName, newName);
        // The record takes the encoded name, the form record names hold elsewhere. This runs only
        // when CmdRename did not throw.
        RenameRecord(listing, request.oldName, newName);
    });
    return result;
}

} // namespace pf
