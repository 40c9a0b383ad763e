/*
 * Builds an entry name from a text: it keeps the first 16 bytes, strips trailing spaces and tabs,
 * and records whether any were stripped, which the warning reports.
 */
#include "entry/entry_name.h"

#include "entry/entry_header.h"

namespace pf {

EntryName entryNameOf(std::string_view text) {
    EntryName name;
    name.uncut = std::string(text.substr(0, kEntryNameSize));
    name.field = name.uncut;
    while (!name.field.empty() && (name.field.back() == ' ' || name.field.back() == '\t')) {
        name.field.pop_back();
    }
    name.trimmed = name.field.size() != name.uncut.size();
    return name;
}

std::string trimmedNameWarning(const EntryName& name) {
    return "warning: the name '" + name.uncut + "' ends in blanks; the entry is named '" + name.field +
           "'\r\n";
}

} // namespace pf
