#pragma once
// The size and SHA-256 of a system image, read from its file, and the
// checksum file written beside a backup: "<image>.sha256", a comment line
// with the size and the digest line as sha256sum prints it, so that
// `sha256sum -c` in the image's folder checks the image.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace pf {

struct ImageDigest {
    std::uint64_t size = 0;
    std::string sha256; // 64 lower-case hex digits
};

// The suffix of the checksum file.
inline constexpr const char* kChecksumSuffix = ".sha256";

// Reads the whole file; nullopt and the system's reason in `error` when it
// cannot be read (a folder included).
std::optional<ImageDigest> DigestFile(const std::filesystem::path& path, std::string& error);

// The checksum file's text for the file named `fileName` (no folder).
std::string ChecksumText(const ImageDigest& digest, const std::string& fileName);

// Writes ChecksumText beside `imagePath`, replacing an older one whole;
// false when it could not be written.
bool WriteChecksumFile(const std::filesystem::path& imagePath, const ImageDigest& digest);

} // namespace pf
