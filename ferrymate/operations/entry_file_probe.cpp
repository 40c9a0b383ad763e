/*
 * Answers questions about a PC file by reading a few bytes at a fixed offset and comparing them.
 * Each call opens the file afresh.
 */
#include "ferrymate/operations/entry_file_probe.h"

#include "entry/entry_header.h"

#include <array>
#include <fstream>
#include <string_view>

namespace pf {
namespace {

// The file's first `count` bytes; shorter when the file is, empty when it
// cannot be opened.
std::string firstBytes(const std::string& path, std::size_t offset, std::size_t count) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(count, '\0');
    // When the file failed to open, the seek fails too, and the result is empty.
    if (!file.seekg(static_cast<std::streamoff>(offset)))
        return {};
    file.read(bytes.data(), static_cast<std::streamsize>(count));
    // read stops at end of file, and gcount trims the buffer to the bytes actually read.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

} // namespace

bool IsFileEntry(const std::string& path) {
    return firstBytes(path, 0, kEntryMagic.size()) == kEntryMagic;
}

bool IsResourceFile(const std::string& path) {
    return firstBytes(path, 0, 2) == "VR";
}

bool ReadEntryName(const std::string& path, std::string& name) {
    const std::string field = firstBytes(path, kEntryRecordOffset, kEntryNameSize);
    if (field.size() != kEntryNameSize)
        return false;
    // If the field has no zero byte, find returns npos and the whole 16 bytes are kept.
    name = field.substr(0, field.find('\0'));
    return true;
}

} // namespace pf
