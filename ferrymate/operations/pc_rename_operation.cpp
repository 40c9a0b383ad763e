/*
 * Renames a PC entry with a rename that never replaces an existing target. It then updates the
 * shown listing record, so the folder need not be read again.
 */
#include "ferrymate/operations/pc_rename_operation.h"

#include "ferrymate/listing/listing_edits.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/pc_paths.h"
#include "ferrymate/operations/prompt_interface.h"
#include "ferrymate/platform/rename_no_replace.h"
#include "ferrymate/platform/system_reason.h"

namespace pf {

PcRenameResult RenamePcEntry(const PcRenameRequest& request, std::vector<FileInfo>& listing, Prompt& prompt) {
    PcRenameResult result;
    // An old name that is unusable returns silently, so it is never joined into a path.
    if (request.newName.empty() || request.newName == request.oldName || PcNameProblem(request.oldName))
        return result;
    std::string reason;
    if (auto problem = PcNameProblem(request.newName))
        reason = *problem;
    else if (const std::error_code error = RenameNoReplace(PcPathIn(request.folder, request.oldName),
                                                           PcPathIn(request.folder, request.newName)))
        reason = SystemReason(error);
    if (!reason.empty()) {
        prompt.message(messages::RenameFailed(request.oldName, request.newName, reason));
        return result;
    }
    // This runs only after the rename succeeded, so the listing never shows a name the disk does
    // not have.
    RenameRecord(listing, request.oldName, request.newName);
    result.renamed = true;
    return result;
}

} // namespace pf
