#pragma once
// One libpng read of a PNG file held in memory: its header, palette and
// transparency, then its rows in the layout asked for. Each step that calls
// into libpng sets its own jump point (see png_failure.h) and returns false
// when libpng failed; failure() then tells why.

#include "tools/imgpak/png_failure.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace imgpak {

// How the decoded rows are laid out.
enum class RowLayout {
    PackedBits, // 1 bit a pixel, leftmost pixel in bit 7, as a 1-bit BMP row
    Indices,    // 1 byte a pixel: a palette index or a grey value (16-bit scaled)
    Rgb,        // 3 bytes a pixel (red, green, blue), or 4 when there is alpha
};

// What comes before the pixels: the header, the palette and the
// transparency chunk, copied out of libpng's structures.
struct PngHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    bool interlaced = false;
    std::array<png_color, 256> palette{};
    int paletteSize = 0;
    std::array<png_byte, 256> paletteAlpha{}; // tRNS of a palette picture
    int paletteAlphaCount = 0;
    bool hasGreyKey = false; // tRNS of a greyscale picture: one transparent value
    png_uint_16 greyKey = 0;
};

class PngDecoder {
  public:
    explicit PngDecoder(std::span<const std::uint8_t> file);
    ~PngDecoder();
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    // False when libpng could not set up (out of memory).
    bool ready() const { return m_png != nullptr && m_info != nullptr; }
    bool readHeader(PngHeader& header);
    // Sets up the transformations for `layout`; `rowBytes` and `channels`
    // receive the length and the samples a pixel of a decoded row.
    bool prepare(RowLayout layout, std::size_t& rowBytes, int& channels);
    // Decodes the whole picture (any interlacing) into `rows`.
    bool readImage(png_bytepp rows);
    // Decodes the next row of a picture that is not interlaced.
    bool readRow(png_bytep row);
    std::string failure() const { return m_failure.message(); }

  private:
    static void readBytes(png_structp png, png_bytep out, png_size_t count);

    std::span<const std::uint8_t> m_file;
    std::size_t m_at = 0;
    PngFailure m_failure;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

} // namespace imgpak
