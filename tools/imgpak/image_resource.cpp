/*
 * Turns a TileImage into the image resource byte layout and back, and wraps a resource in a file
 * entry. The layout is the 8-byte resource header, then the rest of the 16-byte image head (width
 * and height in tiles, format, shade bytes), then one value per tile row: one byte for monochrome,
 * two little-endian bytes otherwise. Encoding and decoding share the same offsets and
 * imageResourceLength, so the two stay symmetric. decodeHead validates the head before any row is
 * read.
 */
#include "tools/imgpak/image_resource.h"

#include "entry/byte_order.h"
#include "entry/entry_header.h"
#include "entry/resource_header.h"
#include "tools/imgpak/convert_error.h"

#include <algorithm>

namespace imgpak {
namespace {

// Offsets inside the image head; bytes 0 to 7 hold the resource header, so width and height follow
// it directly.
constexpr std::size_t kWidthAt = 8;
constexpr std::size_t kHeightAt = 9;
constexpr std::size_t kFormatAt = 10;
constexpr std::size_t kShadesAt = 12;

// Stored bytes per tile row: a monochrome row fits 8 one-bit pixels in one byte, and other formats
// take two bytes a row.
std::size_t bytesPerRow(const TileImage& image) {
    return image.isMono() ? 1 : 2;
}

[[noreturn]] void throwNotImage(const std::string& path, const std::string& reason) {
    pf::throwToolError("%s: not an image resource (%s)\r\n", path.c_str(), reason.c_str());
}

// The head of an image resource: header, size in tiles, format and shades.
TileImage decodeHead(std::span<const std::uint8_t> bytes, const std::string& path) {
    const auto header = pf::decodeResourceHeader(bytes);
    // Both checks come before any byte of the head is indexed, so a short input fails here instead
    // of being read past its end.
    if (!header || bytes.size() < kImageHeadSize) {
        throwNotImage(path, "no image head");
    }
    TileImage image;
    image.widthTiles = bytes[kWidthAt];
    image.heightTiles = bytes[kHeightAt];
    const unsigned format = bytes[kFormatAt];
    // Values above ThreeColours are refused before the cast, so the TileFormat enum never holds an
    // unlisted value.
    if (format > static_cast<unsigned>(TileFormat::ThreeColours)) {
        throwNotImage(path, pf::formatMessage("format %u is not 0, 1 or 2", format));
    }
    if (image.widthTiles == 0 || image.heightTiles == 0) {
        throwNotImage(path, pf::formatMessage("%d x %d tiles", image.widthTiles, image.heightTiles));
    }
    image.format = static_cast<TileFormat>(format);
    std::copy_n(bytes.begin() + kShadesAt, image.shades.size(), image.shades.begin());
    // Eight rows for each tile: a 2 x 3 tile image gets 2*3*8 = 48 rows, and that count also sizes
    // the length check below.
    image.rows.resize(static_cast<std::size_t>(image.widthTiles) *
                      static_cast<std::size_t>(image.heightTiles) * kTileSide);
    // The header length is compared in units, not bytes: a 2 x 3 monochrome image (16 + 48 = 64
    // bytes) must carry exactly resourceLengthUnits(64).
    const unsigned units = pf::resourceLengthUnits(imageResourceLength(image));
    if (header->length != units) {
        throwNotImage(path, pf::formatMessage("its header gives %u units; %d x %d tiles in format %u take %u",
                                              static_cast<unsigned>(header->length), image.widthTiles,
                                              image.heightTiles, format, units));
    }
    return image;
}

} // namespace

std::size_t imageResourceLength(const TileImage& image) {
    // Example: 48 rows give 16 + 48 = 64 bytes for monochrome, or 16 + 96 = 112 bytes for the
    // other formats.
    return kImageHeadSize + image.rows.size() * bytesPerRow(image);
}

std::vector<std::uint8_t> encodeImageResource(const TileImage& image, std::array<char, 2> type,
                                              std::int16_t id) {
    const std::size_t length = imageResourceLength(image);
    // Zero-filled, so any head byte not set below, such as the one between the format and the
    // shades, is written as 0.
    std::vector<std::uint8_t> out(length, 0);
    pf::writeResourceHeader(out, pf::makeResourceHeader(type, length, id));
    out[kWidthAt] = static_cast<std::uint8_t>(image.widthTiles);
    out[kHeightAt] = static_cast<std::uint8_t>(image.heightTiles);
    out[kFormatAt] = static_cast<std::uint8_t>(image.format);
    std::copy(image.shades.begin(), image.shades.end(), out.begin() + kShadesAt);
    std::uint8_t* at = out.data() + kImageHeadSize;
    // Rows are written in image.rows order, which is the order decodeImageResource reads them
    // back.
    for (const std::uint16_t row : image.rows) {
        if (image.isMono()) {
            *at++ = static_cast<std::uint8_t>(row);
        } else {
            pf::putLe16(at, row);
            at += 2;
        }
    }
    return out;
}

TileImage decodeImageResource(std::span<const std::uint8_t> bytes, const std::string& path) {
    TileImage image = decodeHead(bytes, path);
    const std::size_t length = imageResourceLength(image);
    // The head check only guaranteed 16 bytes; this check puts every row read below inside
    // `bytes`.
    if (bytes.size() < length) {
        throwNotImage(path, pf::formatMessage("%zu of its %zu bytes present", bytes.size(), length));
    }
    const std::uint8_t* at = bytes.data() + kImageHeadSize;
    for (std::uint16_t& row : image.rows) {
        if (image.isMono()) {
            row = *at++;
        } else {
            row = pf::getLe16(at);
            at += 2;
        }
    }
    return image;
}

// The entry header comes first and the resource directly after it, so the output size is the
// header size plus the resource size; the record stores the resource size as a 32-bit value.
std::vector<std::uint8_t> wrapInEntry(const std::vector<std::uint8_t>& resource, std::string_view name,
                                      std::string_view info, std::uint32_t date) {
    const auto size = static_cast<std::uint32_t>(resource.size());
    const auto record = pf::makeEntryRecord(name, info, pf::kDefaultEntryMode, 0, size, 0, date);
    const auto header = pf::encodeEntryHeader(record);
    std::vector<std::uint8_t> out(header.size() + resource.size());
    const auto resourceAt = std::copy(header.begin(), header.end(), out.begin());
    std::copy(resource.begin(), resource.end(), resourceAt);
    return out;
}

} // namespace imgpak
