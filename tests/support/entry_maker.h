#pragma once
// File entries for tests: a header written by the entry library and data
// bytes of a counting pattern, so that a block lost, doubled or out of place
// shows in a comparison.

#include "entry/entry_header.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pf::test {

// 2045-05-22 15:17:22, the stamp of entries made here unless one is given.
inline constexpr std::uint32_t kEntryStamp = 0x5AB6'7A2Bu;

// An entry named `name` (cut to 16 bytes) described by `info` (cut to 24)
// with `dataSize` data bytes and no resources.
std::vector<std::uint8_t> makeEntry(std::string_view name, std::string_view info, std::size_t dataSize,
                                    std::uint16_t mode = kDefaultEntryMode,
                                    std::uint32_t stamp = kEntryStamp);

// Writes such an entry as the file `path`, replacing what was there.
void writeEntry(const std::string& path, std::string_view name, std::string_view info, std::size_t dataSize,
                std::uint16_t mode = kDefaultEntryMode, std::uint32_t stamp = kEntryStamp);

} // namespace pf::test
