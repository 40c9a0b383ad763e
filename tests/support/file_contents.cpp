/*
 * Reads and writes whole files in binary mode, so bytes pass through with no line-ending
 * translation.
 */
#include "tests/support/file_contents.h"

#include <fstream>
#include <iterator>

namespace pf::test {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves the stream failed and the range empty, giving "".
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    const std::string bytes = readFile(path);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void writeFile(const std::string& path, std::string_view bytes) {
    // The stream opens with truncation, so a longer old file is cut to the new bytes; a failed
    // open writes nothing and reports nothing.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void writeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    writeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace pf::test
