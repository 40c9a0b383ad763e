#include "ferrymate/operations/image_digest.h"

#include "entry/replacement_file.h"
#include "ferrymate/platform/sha256.h"
#include "ferrymate/platform/system_reason.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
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

std::optional<ImageDigest> DigestFile(const std::filesystem::path& path, std::string& error) {
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
        error = SystemReason(EISDIR);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = SystemReason(errno);
        return std::nullopt;
    }
    Sha256 sha;
    ImageDigest digest;
    std::array<char, 65536> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        const auto got = static_cast<std::size_t>(in.gcount());
        sha.update({reinterpret_cast<const std::uint8_t*>(buffer.data()), got});
        digest.size += got;
    }
    if (in.bad()) {
        error = SystemReason(EIO);
        return std::nullopt;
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
