#pragma once
// Cutting Shift-JIS (CP932) text by bytes without splitting a character.

#include <cstddef>
#include <string_view>

namespace pf {

// True for the first byte of a double-byte CP932 character (0x81-0x9F,
// 0xE0-0xFC).
bool isCp932LeadByte(unsigned char byte);

// The longest start of `bytes` of at most `limit` bytes that ends between
// two characters: a double-byte character that would be split is left out
// whole. A lead byte at the very end (a broken character) counts as one byte.
std::string_view cutCp932(std::string_view bytes, std::size_t limit);

} // namespace pf
