#include "entry/resource_walk.h"

#include <array>

namespace pf {

std::vector<WalkedPart> walkResources(const ByteSource& source, const EntryRecord& record) {
    std::vector<WalkedPart> parts;
    if (record.resourceOffset == kNoResources ||
        static_cast<std::uint32_t>(record.resourceOffset) == record.size) {
        return parts;
    }
    std::uint64_t offset = codeLength(record);
    std::array<std::uint8_t, kResourceHeaderSize> bytes{};
    while (source.readAt(kEntryHeaderSize + offset, bytes) == bytes.size()) {
        WalkedPart part{offset, 0, decodeResourceHeader(bytes)};
        if (part.header && part.header->length != 0) {
            part.length = std::uint64_t{part.header->length} * kResourceUnit;
        } else if (offset < record.size) {
            // A header that declares no length would never advance the walk;
            // like data without a header, it runs to the end of the entry.
            part.header.reset();
            part.length = record.size - offset;
        } else {
            break;
        }
        parts.push_back(part);
        offset += part.length;
    }
    return parts;
}

std::string resourceLabel(const ResourceHeader& header) {
    std::string label = "VR";
    for (const char c : header.type) {
        if (c == '\0') {
            break;
        }
        label += c;
    }
    return label;
}

} // namespace pf
