#pragma once
// The send dialog's fields as a plain record, their prefill from a PC file's
// record and the mode value of the ticked boxes. Cartridge texts (name,
// description) are Shift-JIS bytes; the resource list is file names as the
// file system spells them.

#include "ferrymate/listing/file_info.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

// Typing limits of the name and description fields, in Shift-JIS bytes.
inline constexpr std::size_t kSendNameLimit = 16;
inline constexpr std::size_t kSendInfoLimit = 24;

struct SendInfo {
    std::string name;             // NameEdit, CP932, at most 16 bytes
    std::string info;             // InfoEdit, CP932, at most 24 bytes
    std::string resource;         // ResEdit: resource file names separated by blanks
    std::string appId;            // AppIDEdit
    std::string sizeText;         // SizeEdit, e.g. "1,152 (9 blocks)"
    std::string useText;          // UseEdit, e.g. "1,000"
    bool executable = false;      // ExecutableCheck, 0x01
    bool writable = true;         // WritableCheck, 0x02
    bool readable = true;         // ReadableCheck, 0x04
    bool mmapForbidden = false;   // MMappableCheck ("mmap 禁止"), 0x08
    bool streamDevice = false;    // StreamDeviceCheck, 0x10
    bool indirectLibrary = false; // IndirectLibCheck, 0x20
    bool directoryFile = false;   // DirectoryFileCheck: shown disabled, never read
    // Set by the prefill when the PC name has no Shift-JIS spelling (UTF-8,
    // for the dialog to show); the name fields are then left empty.
    std::string nameProblem;
};

// The mode value of the ticked boxes (0 to 63).
int ModeBits(const SendInfo& fields);

// Fill the fields from a PC file's record, leaving the app id and the
// directory box as they were: name and description get the record's name in
// Shift-JIS cut to 16 bytes at a character boundary; the resource field
// becomes empty (plain file) or the whole file name (resource); writable and
// readable are ticked, the rest not; the size texts come from the size.
void PrefillForPlainFile(SendInfo& fields, const FileInfo& record);
void PrefillForResource(SendInfo& fields, const FileInfo& record);

// "%s (%s blocks)": the entry's size in whole blocks with its header block,
// and the count; grouped with commas ("1,152 (9 blocks)" for 1,000 bytes).
std::string EntrySizeText(std::int64_t size);

// The length of typed text (UTF-8) in Shift-JIS bytes, a double-byte
// character counting two; nullopt when it has no Shift-JIS spelling.
std::optional<std::size_t> ShiftJisLength(std::string_view typed);

// Whether typed text fits a typing limit counted in Shift-JIS bytes.
bool FitsTypingLimit(std::string_view typed, std::size_t limit);

} // namespace pf
