/*
 * Copies a file entry byte for byte with only its header's name field rewritten: the source is
 * read whole into memory, checked to be an entry, patched, and written through ReplacementFile's
 * open, write and commit steps.
 */
#include "ferrymate/operations/renamed_entry_copy.h"

#include "entry/entry_header.h"
#include "entry/replacement_file.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/platform/system_reason.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace pf {
namespace {

[[noreturn]] void cannot(const char* what, const std::filesystem::path& path, int error) {
    throw Exception("「" + path.string() + "」" + what + " (" + SystemReason(error) + ")");
}

} // namespace

void WriteRenamedEntryCopy(const std::filesystem::path& source, const std::string& name,
                           const std::filesystem::path& copy) {
    std::ifstream in(source, std::ios::binary);
    if (!in)
        cannot("を読めません", source, errno);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // bad() rather than fail(): reading to the end of the file sets failbit, which is the normal
    // outcome here.
    if (in.bad())
        cannot("を読めません", source, errno);
    if (bytes.size() < kEntryHeaderSize || !hasEntryMagic(bytes))
        cannot("はファイルエントリではありません", source, EINVAL);
    const auto field = bytes.begin() + kEntryRecordOffset;
    // Zeroing first means a shorter name leaves no bytes of the old one; a longer name keeps only
    // its first kEntryNameSize bytes.
    std::fill_n(field, kEntryNameSize, 0);
    std::copy_n(name.begin(), std::min(name.size(), kEntryNameSize), field);
    ReplacementFile out(copy.string());
    if (!out.open() || !out.write(bytes) || !out.commit())
        cannot("に書き込めません", copy, errno);
}

} // namespace pf
