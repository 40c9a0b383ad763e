#pragma once
// A picture as imgpak converts it: 1- or 8-bit colour indices into a
// palette, 8 to 2040 pixels a side, both multiples of 8. A BMP file's rows
// are used where they stand in the file; a PNG picture's rows are decoded
// into memory that the image owns.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace imgpak {

// The largest picture side in tiles: the resource stores each side in one byte.
inline constexpr int kMaxTilesASide = 255;
inline constexpr int kTileSide = 8;

struct PaletteEntry {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;

    bool isGrey() const { return red == green && green == blue; }
    bool isBlack() const { return isGrey() && red == 0; }
    bool operator==(const PaletteEntry&) const = default;
};

class IndexedImage {
  public:
    // Rows stored bottom-up, each padded to a multiple of four bytes, as in a
    // BMP file; `pixels` refers to the file's bytes, which must outlive the image.
    static IndexedImage fromBmpRows(std::span<const std::uint8_t> pixels, int width, int height,
                                    int bitsPerPixel, std::vector<PaletteEntry> palette);
    // Rows stored top-down without padding, owned by the image.
    static IndexedImage fromRows(std::vector<std::uint8_t> pixels, int width, int height, int bitsPerPixel,
                                 std::vector<PaletteEntry> palette);

    IndexedImage(IndexedImage&&) = default;
    IndexedImage& operator=(IndexedImage&&) = default;
    IndexedImage(const IndexedImage&) = delete;
    IndexedImage& operator=(const IndexedImage&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int bitsPerPixel() const { return m_bitsPerPixel; }
    int widthTiles() const { return m_width / kTileSide; }
    int heightTiles() const { return m_height / kTileSide; }
    const std::vector<PaletteEntry>& palette() const { return m_palette; }

    // The width() / 8 (1 bit) or width() (8 bits) bytes of picture row y,
    // counted from the top; the row padding is not included.
    std::span<const std::uint8_t> row(int y) const;

  private:
    IndexedImage(int width, int height, int bitsPerPixel, std::vector<PaletteEntry> palette);

    std::vector<std::uint8_t> m_owned; // the rows, when the image holds them itself
    std::span<const std::uint8_t> m_pixels;
    bool m_bottomUp = false;
    std::size_t m_rowStride = 0;
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    std::vector<PaletteEntry> m_palette;
};

// Calls visit(x, y, index) for every pixel, row by row from the top left
// (a visitor that finds a fault throws).
template <typename Visit> void forEachIndex(const IndexedImage& image, Visit visit) {
    const bool packed = image.bitsPerPixel() == 1;
    for (int y = 0; y < image.height(); ++y) {
        const auto row = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            const auto at = static_cast<std::size_t>(x);
            const unsigned index = packed ? (row[at / 8] >> (7 - at % 8)) & 1u : row[at];
            visit(x, y, index);
        }
    }
}

// Bytes of one stored BMP row: rows are padded to a multiple of four bytes.
std::size_t bmpRowStride(int width, int bitsPerPixel);

// Throws ConvertError unless width and height are multiples of 8
// ("width and height must be a multiple of 8") and 8 to 2040 pixels (a
// message naming `path` and the size).
void checkPictureSides(int width, int height);
void checkPictureRange(int width, int height, const std::string& path);

// Throws ConvertError naming the pixel (x, y) that is not opaque.
[[noreturn]] void throwNotOpaque(const std::string& path, int x, int y, unsigned alpha);

// Throws ConvertError naming the first pixel, from the top left, whose
// colour index has no palette entry.
void checkPaletteIndices(const IndexedImage& image, const std::string& path);

} // namespace imgpak
