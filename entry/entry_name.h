#pragma once
// The name a tool gives a new entry: the first 16 bytes of a text, without
// the blanks (spaces, tabs) that would end it. A name ending in a blank
// looks like its trimmed form in a listing but is another name to the
// cartridge, which could then not be reached, replaced or synced by the
// name the user sees.

#include <string>
#include <string_view>

namespace pf {

struct EntryName {
    std::string field;    // what the entry's name field holds: at most 16 bytes, no trailing blank
    std::string uncut;    // the first 16 bytes of the text, as they would have been stored
    bool trimmed = false; // blanks were removed from the end
};

EntryName entryNameOf(std::string_view text);

// "warning: the name 'game ' ends in blanks; the entry is named 'game'\r\n".
std::string trimmedNameWarning(const EntryName& name);

} // namespace pf
