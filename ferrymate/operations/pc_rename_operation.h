#pragma once
// Renaming a PC entry after its name was edited in place. The entry keeps
// its folder, and an existing entry of the new name, file or folder, is
// never replaced: the rename then fails. A failure, and a new name the
// folder cannot take ("." or "..", or one holding "/"), is shown with the
// entry's name and the reason; the entry keeps its old name. An unchanged
// or empty new name does nothing and shows nothing.
//
// On success the listing record takes the new name, so later commands on
// the entry use the name that is shown; the folder is not listed again.

#include "ferrymate/listing/file_info.h"

#include <string>
#include <vector>

namespace pf {

class Prompt;

struct PcRenameRequest {
    std::string folder;  // the listed folder
    std::string oldName; // the entry's name before the edit
    std::string newName; // the edited text
};

struct PcRenameResult {
    // The entry has the new name; otherwise it shows the old name again.
    bool renamed = false;
};

// Renames the entry in its folder; `listing` is the PC listing shown, whose
// record takes the new name on success. A failure is shown through
// `prompt` with the entry's name and the system's reason.
PcRenameResult RenamePcEntry(const PcRenameRequest& request, std::vector<FileInfo>& listing, Prompt& prompt);

} // namespace pf
