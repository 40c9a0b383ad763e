#include "tools/imgpak/png_picture.h"

#include "tools/imgpak/convert_error.h"
#include "tools/imgpak/png_decoder.h"
#include "tools/imgpak/rgb_indexer.h"

#include <algorithm>
#include <array>

namespace imgpak {
namespace {

constexpr std::size_t kSignatureSize = 8;
constexpr std::uint8_t kOpaque = 255;

[[noreturn]] void throwUndecodable(const std::string& path, const std::string& reason) {
    pf::throwToolError("%s: not a PNG picture imgpak can read (libpng: %s)\r\n", path.c_str(),
                       reason.c_str());
}

RowLayout layoutOf(const PngHeader& header) {
    const bool indexed =
        header.colourType == PNG_COLOR_TYPE_PALETTE || header.colourType == PNG_COLOR_TYPE_GRAY;
    if (indexed && header.bitDepth == 1) {
        return RowLayout::PackedBits;
    }
    // A 16-bit grey's transparent value may share its 8-bit value with
    // opaque pixels: such a picture is read as RGB with alpha, which libpng
    // sets for each pixel.
    const bool sixteenBitKey =
        header.colourType == PNG_COLOR_TYPE_GRAY && header.bitDepth == 16 && header.hasGreyKey;
    return indexed && !sixteenBitKey ? RowLayout::Indices : RowLayout::Rgb;
}

// Whether libpng lays the rows out as `layout` asks, so that every row
// holds the pixels the picture's width says.
bool expectedRows(RowLayout layout, std::size_t width, std::size_t rowBytes, int channels) {
    switch (layout) {
    case RowLayout::PackedBits:
        return channels == 1 && rowBytes == width / 8;
    case RowLayout::Indices:
        return channels == 1 && rowBytes == width;
    case RowLayout::Rgb:
        break;
    }
    return (channels == 3 || channels == 4) && rowBytes == width * static_cast<std::size_t>(channels);
}

// The palette of a palette or greyscale picture read as indices: the PLTE
// colours, or the greys of the stored bit depth (16-bit samples are scaled
// to 8 bits, so their ramp has 256 steps).
std::vector<PaletteEntry> paletteOf(const PngHeader& header) {
    std::vector<PaletteEntry> palette;
    if (header.colourType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < header.paletteSize; ++i) {
            const png_color& c = header.palette[static_cast<std::size_t>(i)];
            palette.push_back(PaletteEntry{c.blue, c.green, c.red});
        }
        return palette;
    }
    const int depth = std::min(header.bitDepth, 8);
    const int top = (1 << depth) - 1;
    for (int i = 0; i <= top; ++i) {
        const auto grey = static_cast<std::uint8_t>(i * 255 / top);
        palette.push_back(PaletteEntry{grey, grey, grey});
    }
    return palette;
}

// The alpha of each index of a palette or greyscale picture read as indices.
std::array<std::uint8_t, 256> alphaOfIndices(const PngHeader& header) {
    std::array<std::uint8_t, 256> alpha{};
    alpha.fill(kOpaque);
    std::copy_n(header.paletteAlpha.begin(), header.paletteAlphaCount, alpha.begin());
    if (header.hasGreyKey && header.bitDepth <= 8 && header.greyKey < alpha.size()) {
        alpha[header.greyKey] = 0;
    }
    return alpha;
}

void checkOpaqueIndices(const IndexedImage& image, const std::array<std::uint8_t, 256>& alpha,
                        const std::string& path) {
    if (std::all_of(alpha.begin(), alpha.end(), [](std::uint8_t a) { return a == kOpaque; })) {
        return;
    }
    forEachIndex(image, [&](int x, int y, unsigned index) {
        if (alpha[index] != kOpaque) {
            throwNotOpaque(path, x, y, alpha[index]);
        }
    });
}

IndexedImage indexedPicture(std::vector<std::uint8_t> pixels, const PngHeader& header, RowLayout layout,
                            const std::string& path) {
    const int bits = layout == RowLayout::PackedBits ? 1 : 8;
    IndexedImage image = IndexedImage::fromRows(std::move(pixels), static_cast<int>(header.width),
                                                static_cast<int>(header.height), bits, paletteOf(header));
    checkOpaqueIndices(image, alphaOfIndices(header), path);
    checkPaletteIndices(image, path);
    return image;
}

// Decodes every row at once (into one buffer of `rowBytes` a row).
std::vector<std::uint8_t> readAllRows(PngDecoder& decoder, const PngHeader& header, std::size_t rowBytes,
                                      const std::string& path) {
    std::vector<std::uint8_t> pixels(rowBytes * header.height);
    std::vector<png_bytep> rows(header.height);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = pixels.data() + y * rowBytes;
    }
    if (!decoder.readImage(rows.data())) {
        throwUndecodable(path, decoder.failure());
    }
    return pixels;
}

// A true-colour picture, indexed row by row as it is decoded (an
// interlaced one only once it is whole).
IndexedImage rgbPicture(PngDecoder& decoder, const PngHeader& header, std::size_t rowBytes, int channels,
                        const std::string& path) {
    RgbIndexer indexer(static_cast<int>(header.width), static_cast<int>(header.height), path);
    if (header.interlaced) {
        const std::vector<std::uint8_t> pixels = readAllRows(decoder, header, rowBytes, path);
        for (std::size_t y = 0; y < header.height; ++y) {
            indexer.addRow(pixels.data() + y * rowBytes, channels);
        }
        return indexer.finish();
    }
    std::vector<std::uint8_t> row(rowBytes);
    for (std::size_t y = 0; y < header.height; ++y) {
        if (!decoder.readRow(row.data())) {
            throwUndecodable(path, decoder.failure());
        }
        indexer.addRow(row.data(), channels);
    }
    return indexer.finish();
}

} // namespace

bool hasPngSignature(std::span<const std::uint8_t> file) {
    return file.size() >= kSignatureSize && png_sig_cmp(file.data(), 0, kSignatureSize) == 0;
}

IndexedImage readPng(std::span<const std::uint8_t> file, const std::string& path) {
    PngDecoder decoder(file);
    if (!decoder.ready()) {
        throwUndecodable(path, "out of memory");
    }
    PngHeader header;
    if (!decoder.readHeader(header)) {
        throwUndecodable(path, decoder.failure());
    }
    const auto width = static_cast<int>(header.width);
    const auto height = static_cast<int>(header.height);
    checkPictureSides(width, height);
    checkPictureRange(width, height, path);

    const RowLayout layout = layoutOf(header);
    std::size_t rowBytes = 0;
    int channels = 0;
    if (!decoder.prepare(layout, rowBytes, channels)) {
        throwUndecodable(path, decoder.failure());
    }
    if (!expectedRows(layout, header.width, rowBytes, channels)) {
        throwUndecodable(path,
                         pf::formatMessage("rows of %zu bytes, %d samples a pixel", rowBytes, channels));
    }
    if (layout == RowLayout::Rgb) {
        return rgbPicture(decoder, header, rowBytes, channels, path);
    }
    return indexedPicture(readAllRows(decoder, header, rowBytes, path), header, layout, path);
}

} // namespace imgpak
