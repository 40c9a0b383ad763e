#pragma once
// Whole files as strings of bytes, for fixtures and for comparing outputs.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pf::test {

// The file's bytes; empty when it cannot be read.
std::string readFile(const std::string& path);

// The same as unsigned bytes.
std::vector<std::uint8_t> readBytes(const std::string& path);

// Writes `bytes` as the file, replacing what was there.
void writeFile(const std::string& path, std::string_view bytes);
void writeFile(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace pf::test
