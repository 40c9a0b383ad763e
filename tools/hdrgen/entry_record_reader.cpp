/*
 * Reads the entry header for -i and -r, refusing a file that has no header or that places its
 * resources outside its data, and compares the file's real length with the data size the header
 * records.
 */
#include "tools/hdrgen/entry_record_reader.h"

#include "entry/tool_message.h"

#include <array>

namespace hdrgen {

pf::EntryRecord readEntryRecord(const pf::ByteSource& source, const std::string& path) {
    std::array<std::uint8_t, pf::kEntryHeaderSize> header{};
    const std::size_t got = source.readAt(0, header);
    // Only the bytes actually read are passed, so a file shorter than the header hands
    // decodeEntryHeader a short span instead of zero padding.
    const auto record = pf::decodeEntryHeader(std::span(header).first(got));
    if (!record) {
        throw pf::ToolError("header not found\r\n");
    }
    if (!pf::resourceOffsetInside(*record)) {
        pf::throwToolError("'%s': resources said to start at %ld, outside the %lu data bytes\r\n",
                           path.c_str(), static_cast<long>(record->resourceOffset),
                           static_cast<unsigned long>(record->size));
    }
    return *record;
}

bool reportTruncation(const pf::ByteSource& source, const pf::EntryRecord& record, const std::string& path,
                      std::ostream& out) {
    const std::uint64_t length = source.size();
    // A file no longer than the header counts as 0 data bytes, so the unsigned subtraction cannot
    // wrap.
    const std::uint64_t present = length > pf::kEntryHeaderSize ? length - pf::kEntryHeaderSize : 0;
    // Bytes beyond the recorded size are not reported; only a shortfall is.
    if (present >= record.size) {
        return false;
    }
    out << pf::formatMessage("'%s' is truncated: %llu of %lu data bytes present\r\n", path.c_str(),
                             static_cast<unsigned long long>(present),
                             static_cast<unsigned long>(record.size));
    return true;
}

} // namespace hdrgen
