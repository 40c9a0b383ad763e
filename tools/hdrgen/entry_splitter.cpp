/*
 * Carries out -r. splitEntry reads the record and builds a SplitNames from the entry's path. It
 * then writes the code part and each part found by pf::walkResources through writePart, which
 * copies the part into a ReplacementFile and commits that file only after a full copy. Each part's
 * result is folded into `whole`, and a truncated entry also turns the exit code to 1.
 */
#include "tools/hdrgen/entry_splitter.h"

#include "entry/entry_header.h"
#include "entry/replacement_file.h"
#include "entry/resource_walk.h"
#include "entry/tool_message.h"
#include "tools/hdrgen/copy_range.h"
#include "tools/hdrgen/entry_record_reader.h"
#include "tools/hdrgen/input_file.h"
#include "tools/hdrgen/split_names.h"

namespace hdrgen {
namespace {

// Copies up to `length` bytes from `offset` (fewer where the source ends)
// into a new file. Returns false only when a created file could not be
// written whole.
bool writePart(const pf::ByteSource& source, std::uint64_t offset, std::uint64_t length,
               const std::string& name, std::ostream& out) {
    pf::ReplacementFile file(name);
    if (!file.open()) {
        out << pf::cannotOpen(name);
        // A file that cannot be created is reported but returns true, so it does not change the
        // exit code.
        return true;
    }
    if (copyRange(source, offset, length, file).writeFailed) {
        out << pf::cannotWrite(name);
        return false;
    }
    // The count is taken from the file, because copyRange copies fewer than `length` bytes where
    // the source ends early.
    const std::uint64_t written = file.written();
    // A failed commit is reported like a failed copy.
    if (!file.commit()) {
        out << pf::cannotWrite(name);
        return false;
    }
    out << pf::formatMessage("write: %s (%ld bytes)\r\n", name.c_str(), static_cast<long>(written));
    return true;
}

} // namespace

int splitEntry(const pf::ByteSource& source, const std::string& path, std::ostream& out) {
    const pf::EntryRecord record = readEntryRecord(source, path);
    SplitNames names(path);
    bool whole = true;
    if (const std::uint32_t code = pf::codeLength(record); code != 0) {
        // writePart stands before `&& whole` so that it still runs after an earlier failure; in
        // the other order the short circuit would skip every later part.
        whole = writePart(source, pf::kEntryHeaderSize, code, names.code(), out) && whole;
    }
    for (const pf::WalkedPart& part : pf::walkResources(source, record)) {
        const std::string name = part.header ? names.resource(*part.header) : names.unknown();
        // part.offset counts from the end of the header, so the header size is added to get the
        // offset in the file.
        whole = writePart(source, pf::kEntryHeaderSize + part.offset, part.length, name, out) && whole;
    }
    const bool truncated = reportTruncation(source, record, path, out);
    // Returns 0 only when every created file was written whole and the entry is not truncated.
    return whole && !truncated ? 0 : 1;
}

int splitEntryFile(const std::string& path, std::ostream& out) {
    return splitEntry(InputFile::openOrThrow(path), path, out);
}

} // namespace hdrgen
