#include "ferrymate/operations/image_digest.h"

#include "entry/replacement_file.h"
#include "ferrymate/platform/regular_file.h"
#include "ferrymate/platform/sha256.h"
#include "ferrymate/platform/system_reason.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace pf {
namespace {

// sha256sum's form of a name holding a backslash or a line break: the line
// starts with a backslash and both are escaped.
std::string escapedLine(const std::string& digest, const std::string& fileName) {
    if (fileName.find_first_of("\\\n") == std::string::npos)
        return digest + "  " + fileName + "\n";
    std::string escaped;
    for (const char c : fileName) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    return "\\" + digest + "  " + escaped + "\n";
}

} // namespace

// Read only when it is a regular file: a FIFO or a device might never end.
std::optional<ImageDigest> DigestFile(const std::filesystem::path& path, std::string& error) {
    RegularFile file(path);
    if (!file.isOpen()) {
        error = file.reason();
        return std::nullopt;
    }
    Sha256 sha;
    ImageDigest digest;
    std::array<std::uint8_t, 65536> buffer{};
    for (;;) {
        const long got = file.read(buffer.data(), buffer.size());
        if (got < 0) {
            error = file.reason();
            return std::nullopt;
        }
        if (got == 0)
            break;
        sha.update({buffer.data(), static_cast<std::size_t>(got)});
        digest.size += static_cast<std::uint64_t>(got);
    }
    digest.sha256 = sha.hexDigest();
    return digest;
}

std::string ChecksumText(const ImageDigest& digest, const std::string& fileName) {
    return "# " + std::to_string(digest.size) + " bytes\n" + escapedLine(digest.sha256, fileName);
}

bool WriteChecksumFile(const std::filesystem::path& imagePath, const ImageDigest& digest) {
    ReplacementFile file(imagePath.string() + kChecksumSuffix);
    return file.open() && file.write(ChecksumText(digest, imagePath.filename().string())) && file.commit();
}

} // namespace pf
