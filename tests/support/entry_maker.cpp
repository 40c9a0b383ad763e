/*
 * Builds a test entry as an encoded header followed by dataSize bytes of a fixed pattern, and can
 * write it out as a file.
 */
#include "tests/support/entry_maker.h"

#include "tests/support/file_contents.h"

namespace pf::test {

std::vector<std::uint8_t> makeEntry(std::string_view name, std::string_view info, std::size_t dataSize,
                                    std::uint16_t mode, std::uint32_t stamp) {
    const auto header = encodeEntryHeader(
        makeEntryRecord(name, info, mode, 0, static_cast<std::uint32_t>(dataSize), kNoResources, stamp));
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    bytes.reserve(bytes.size() + dataSize);
    for (std::size_t i = 0; i < dataSize; ++i) {
        // Byte i is (i * 7 + 3) cut to eight bits: 3, 10, 17, and so on, with i = 37 giving 262,
        // stored as 6; the pattern repeats only every 256 bytes.
        bytes.push_back(static_cast<std::uint8_t>(i * 7 + 3));
    }
    return bytes;
}

void writeEntry(const std::string& path, std::string_view name, std::string_view info, std::size_t dataSize,
                std::uint16_t mode, std::uint32_t stamp) {
    writeFile(path, makeEntry(name, info, dataSize, mode, stamp));
}

} // namespace pf::test
