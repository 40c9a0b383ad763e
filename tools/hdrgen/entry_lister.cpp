/*
 * Prints the -i listing of an entry. readEntryRecord decodes and checks the header, listHeader
 * prints its fields, and a table of parts follows when the record has resources. Each part that
 * pf::walkResources yields gets one row, and a truncation note comes last. Output uses CRLF line
 * ends, and a header that cannot be read ends the listing with pf::ToolError before anything is
 * printed.
 */
#include "tools/hdrgen/entry_lister.h"

#include "entry/resource_walk.h"
#include "entry/time_stamp.h"
#include "entry/tool_message.h"
#include "tools/hdrgen/entry_record_reader.h"
#include "tools/hdrgen/input_file.h"

namespace hdrgen {
namespace {

void listHeader(const pf::EntryRecord& r, std::ostream& out) {
    // The size shown includes the header, since r.size counts data bytes only; the stored block
    // count is printed plus one.
    out << pf::formatMessage("name: %s\r\ninfo: %s\r\nmode: %s\r\nsize: %lu bytes (%d blocks)\r\n",
                             pf::recordName(r).c_str(), pf::recordInfo(r).c_str(),
                             pf::modeLetterString(r.mode).c_str(),
                             static_cast<unsigned long>(r.size) + pf::kEntryHeaderSize, r.blocks + 1);
    const auto d = pf::decodeTimeStamp(r.date);
    out << pf::formatMessage("date: %02d/%02d/%02d  %02d:%02d:%02d\r\n", d.year, d.month, d.day, d.hour,
                             d.minute, d.second);
}

// Offsets are printed as six hex digits counted from the end of the header; splitEntry turns them
// into file offsets by adding kEntryHeaderSize.
void listPart(const pf::WalkedPart& part, std::ostream& out) {
    const auto offset = static_cast<unsigned long>(part.offset);
    const auto length = static_cast<long>(part.length);
    // A part with a resource header shows its label and id; data the walk could not match to a
    // header is shown as unknown.
    if (part.header) {
        out << pf::formatMessage("%06lX %6ld  %-4s #%d\r\n", offset, length,
                                 pf::resourceLabel(*part.header).c_str(), part.header->id);
    } else {
        out << pf::formatMessage("%06lX %6ld  (unknown)\r\n", offset, length);
    }
}

} // namespace

void listEntry(const pf::ByteSource& source, const std::string& path, std::ostream& out) {
    const pf::EntryRecord record = readEntryRecord(source, path);
    listHeader(record, out);
    // The column heading and code row are printed only when the record has resources.
    if (record.resourceOffset != pf::kNoResources) {
        out << "\r\noffset  bytes  type #id\r\n------ ------  --------\r\n";
        // The code row starts at data offset 0, and it is left out when the code part is empty.
        if (pf::codeLength(record) != 0) {
            out << pf::formatMessage("%06lX %6ld  <code>\r\n", 0ul,
                                     static_cast<long>(pf::codeLength(record)));
        }
    }
    for (const pf::WalkedPart& part : pf::walkResources(source, record)) {
        listPart(part, out);
    }
    // The result is ignored: a truncated file is only noted, and -i still returns normally.
    reportTruncation(source, record, path, out);
}

void listEntryFile(const std::string& path, std::ostream& out) {
    listEntry(InputFile::openOrThrow(path), path, out);
}

} // namespace hdrgen
