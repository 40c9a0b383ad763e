/*
 * Reads an uncompressed, bottom-up BMP with a 40-byte info header and 1 or 8 bits per pixel into
 * an IndexedImage. The checks run in order: magic, info header size, and picture shape come first.
 * The palette and the pixel rows are read only after those checks pass. Each field is read
 * straight from the span at a fixed offset, so every length check must come before the reads it
 * guards. Every refusal is a pf::ToolError.
 */
#include "tools/imgpak/bmp_image.h"

#include "entry/byte_order.h"
#include "tools/imgpak/convert_error.h"

#include <algorithm>
#include <string_view>

namespace imgpak {
namespace {

// Layout of the file header (14 bytes) and the 40-byte info header after it.
constexpr std::size_t kPixelOffsetAt = 10;
// Offsets count from the start of the file, and the info header follows the 14-byte file header.
constexpr std::size_t kInfoAt = 14;
constexpr std::size_t kInfoSize = 40;
constexpr std::size_t kWidthAt = kInfoAt + 4;
constexpr std::size_t kHeightAt = kInfoAt + 8;
constexpr std::size_t kBitsAt = kInfoAt + 14;
constexpr std::size_t kCompressionAt = kInfoAt + 16;
constexpr std::size_t kColoursUsedAt = kInfoAt + 32;
// The palette starts right after the info header: 14 + 40 = 54.
constexpr std::size_t kPaletteAt = kInfoAt + kInfoSize;
// Each palette entry takes four bytes, but only the first three are kept.
constexpr std::size_t kPaletteEntrySize = 4;

void checkMagic(std::span<const std::uint8_t> file, const std::string& path) {
    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') {
        pf::throwToolError("%s is not BMP file\r\n", path.c_str());
    }
}

void checkInfoHeader(std::span<const std::uint8_t> file, const std::string& path) {
    // Four bytes of the info header are needed to read its size before that size can be checked.
    if (file.size() < kInfoAt + 4) {
        pf::throwToolError("%s: the bitmap header is incomplete\r\n", path.c_str());
    }
    const std::uint32_t size = pf::getLe32(&file[kInfoAt]);
    if (size != kInfoSize) {
        pf::throwToolError(
            "%s: a BMP info header of %u bytes is not supported; save the picture as a Windows 3 BMP "
            "with a 40-byte header (ImageMagick: convert in.png -compress none BMP3:out.bmp)\r\n",
            path.c_str(), static_cast<unsigned>(size));
    }
    // With the size confirmed as 40, the whole info header must be present so that the later
    // fixed-offset reads, up to the colours-used field at 14 + 32, stay inside the span.
    if (file.size() < kPaletteAt) {
        pf::throwToolError("%s: the bitmap header is incomplete\r\n", path.c_str());
    }
}

void checkShape(int width, int height, int bits, std::uint32_t compression, const std::string& path) {
    checkPictureSides(width, height);
    // This error message names no path, unlike the others.
    if (bits != 1 && bits != 8) {
        pf::throwToolError("accept only mono or 256 color format\r\n");
    }
    if (compression != 0) {
        pf::throwToolError(
            "%s: compressed BMP (compression %u) is not supported; save the picture uncompressed "
            "(ImageMagick: -compress none)\r\n",
            path.c_str(), static_cast<unsigned>(compression));
    }
    // A negative height is refused here, before readBmp turns the height into a size_t.
    if (height < 0) {
        pf::throwToolError(
            "%s: a top-down BMP (negative height) is not supported; save the picture with its rows "
            "bottom-up, as Windows 3 BMP writers do\r\n",
            path.c_str());
    }
    checkPictureRange(width, height, path);
}

std::vector<PaletteEntry> readPalette(std::span<const std::uint8_t> file, int bits, std::size_t pixelsAt) {
    // Gives 2 entries for 1 bit and 256 entries for 8 bits.
    const std::size_t full = std::size_t{1} << bits;
    const std::uint32_t declared = pf::getLe32(&file[kColoursUsedAt]);
    // A declared count of 0 means a full palette, and a larger count is clipped; for example, 300
    // declared at 8 bits gives 256.
    std::size_t count = declared == 0 ? full : std::min<std::size_t>(declared, full);
    const std::size_t end = std::min(pixelsAt, file.size());
    // This runs before pixelData checks the pixel offset, so the palette is also limited to what
    // fits between its start and the smaller of that offset and the file end. For example, an
    // offset of 1078 gives (1078 − 54) / 4 = 256 entries.
    const std::size_t room = end > kPaletteAt ? (end - kPaletteAt) / kPaletteEntrySize : 0;
    count = std::min(count, room);
    std::vector<PaletteEntry> palette(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &file[kPaletteAt + i * kPaletteEntrySize];
        palette[i] = PaletteEntry{p[0], p[1], p[2]};
    }
    return palette;
}

std::span<const std::uint8_t> pixelData(std::span<const std::uint8_t> file, std::size_t pixelsAt,
                                        std::size_t length, const std::string& path) {
    // The pixels must start after the headers and no later than the end of the file.
    if (pixelsAt < kPaletteAt || pixelsAt > file.size()) {
        pf::throwToolError(
            "%s: the pixel data offset %zu does not lie between the bitmap header and the end of the "
            "file (%zu bytes)\r\n",
            path.c_str(), pixelsAt, file.size());
    }
    // The remaining bytes are compared with `length`, so nothing is added; the subtraction cannot
    // wrap because of the check above.
    if (file.size() - pixelsAt < length) {
        pf::throwToolError("%s: the file ends inside the pixel data (%zu of %zu bytes present)\r\n",
                           path.c_str(), file.size() - pixelsAt, length);
    }
    return file.subspan(pixelsAt, length);
}

} // namespace

IndexedImage readBmp(std::span<const std::uint8_t> file, const std::string& path) {
    checkMagic(file, path);
    checkInfoHeader(file, path);
    const auto width = static_cast<std::int32_t>(pf::getLe32(&file[kWidthAt]));
    const auto height = static_cast<std::int32_t>(pf::getLe32(&file[kHeightAt]));
    // The bits-per-pixel field is 16 bits wide.
    const int bits = pf::getLe16(&file[kBitsAt]);
    checkShape(width, height, bits, pf::getLe32(&file[kCompressionAt]), path);

    // The offset is taken unchecked here; pixelData validates it.
    const std::size_t pixelsAt = pf::getLe32(&file[kPixelOffsetAt]);
    auto palette = readPalette(file, bits, pixelsAt);
    // Each row is padded to bmpRowStride bytes, and the height is known to be non-negative from
    // checkShape.
    const std::size_t length = bmpRowStride(width, bits) * static_cast<std::size_t>(height);
    IndexedImage image = IndexedImage::fromBmpRows(pixelData(file, pixelsAt, length, path), width, height,
                                                   bits, std::move(palette));
    // Indices are checked after the image is built, because the palette may hold fewer than 2^bits
    // entries.
    checkPaletteIndices(image, path);
    return image;
}

} // namespace imgpak
