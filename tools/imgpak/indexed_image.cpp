/*
 * Implements IndexedImage, which gives row access to palette indices in two storage forms: a BMP
 * file's padded bottom-up rows viewed in place, or packed top-down rows the image owns. It also
 * holds the size, opacity and palette checks applied to a picture before conversion. row() hides
 * the difference between the two forms, so callers always count rows from the top and get the
 * unpadded bytes.
 */
#include "tools/imgpak/indexed_image.h"

#include "tools/imgpak/convert_error.h"

namespace imgpak {
namespace {

// 255 tiles of 8 pixels: 2040, the largest side a one-byte tile count can describe.
constexpr int kMaxSide = kMaxTilesASide * kTileSide;

std::size_t rowBytes(int width, int bitsPerPixel) {
    // Unpadded row length. With the width a multiple of 8 the 1-bit case divides exactly; for
    // example, 16 pixels at 1 bit give 2 bytes.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) / 8;
}

} // namespace

IndexedImage::IndexedImage(int width, int height, int bitsPerPixel, std::vector<PaletteEntry> palette)
    : m_width(width), m_height(height), m_bitsPerPixel(bitsPerPixel), m_palette(std::move(palette)) {}

IndexedImage IndexedImage::fromBmpRows(std::span<const std::uint8_t> pixels, int width, int height,
                                       int bitsPerPixel, std::vector<PaletteEntry> palette) {
    IndexedImage image(width, height, bitsPerPixel, std::move(palette));
    image.m_pixels = pixels;
    image.m_bottomUp = true;
    image.m_rowStride = bmpRowStride(width, bitsPerPixel);
    return image;
}

IndexedImage IndexedImage::fromRows(std::vector<std::uint8_t> pixels, int width, int height, int bitsPerPixel,
                                    std::vector<PaletteEntry> palette) {
    IndexedImage image(width, height, bitsPerPixel, std::move(palette));
    image.m_owned = std::move(pixels);
    // The view is taken of m_owned after the move into it, so m_pixels refers to the image's own
    // buffer, not to the moved-from argument.
    image.m_pixels = image.m_owned;
    image.m_rowStride = rowBytes(width, bitsPerPixel);
    return image;
}

std::span<const std::uint8_t> IndexedImage::row(int y) const {
    // Bottom-up storage flips the index: in a picture 16 rows high, picture row 0 is stored row
    // 15.
    const auto stored = static_cast<std::size_t>(m_bottomUp ? m_height - 1 - y : y);
    // Offsets by the padded stride but takes only the unpadded length, so padding bytes never
    // reach callers.
    return m_pixels.subspan(stored * m_rowStride, rowBytes(m_width, m_bitsPerPixel));
}

std::size_t bmpRowStride(int width, int bitsPerPixel) {
    // Rounds the bits up to whole 32-bit words: 10 pixels at 8 bits are 80 bits, (80 + 31) / 32 =
    // 3 words, so 12 bytes.
    return (static_cast<std::size_t>(bitsPerPixel) * static_cast<std::size_t>(width) + 31) / 32 * 4;
}

void checkPictureSides(int width, int height) {
    // Only the multiple of 8 is checked here; the pixel range is checked in checkPictureRange.
    if (width % kTileSide != 0 || height % kTileSide != 0) {
        pf::throwToolError("width and height must be a multiple of 8\r\n");
    }
}

void checkPictureRange(int width, int height, const std::string& path) {
    // Zero and negative sides are refused as well, so each side must be at least one tile.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        pf::throwToolError(
            "%s: %d x %d pixels cannot be converted; width and height must be 8 to 2040 pixels "
            "(1 to 255 tiles)\r\n",
            path.c_str(), width, height);
    }
}

void throwNotOpaque(const std::string& path, int x, int y, unsigned alpha) {
    pf::throwToolError(
        "%s: pixel (%d, %d) is not opaque (alpha %u); imgpak takes opaque pictures only: paint "
        "the parts to be transparent in a colour that is not grey, which the 3-colour format "
        "keeps as level 0\r\n",
        path.c_str(), x, y, alpha);
}

void checkPaletteIndices(const IndexedImage& image, const std::string& path) {
    const std::size_t colours = image.palette().size();
    // When the palette has an entry for every possible index (2 for 1 bit, 256 for 8 bits), no
    // pixel can be out of range and the scan is skipped.
    if (colours >= (std::size_t{1} << image.bitsPerPixel())) {
        return;
    }
    // The scan stops at the first bad pixel in row order from the top, because the visitor throws.
    forEachIndex(image, [&](int x, int y, unsigned index) {
        if (index >= colours) {
            pf::throwToolError("%s: pixel (%d, %d) uses colour %u, but the palette has only %zu %s\r\n",
                               path.c_str(), x, y, index, colours, colours == 1 ? "entry" : "entries");
        }
    });
}

} // namespace imgpak
