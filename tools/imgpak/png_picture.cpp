#include "tools/imgpak/png_picture.h"

#include "tools/imgpak/colour_table.h"
#include "tools/imgpak/convert_error.h"
#include "tools/imgpak/png_failure.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace imgpak {
namespace {

constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kRgbaBytes = 4;
constexpr std::uint8_t kOpaque = 255;
constexpr std::size_t kChunkNameSize = 5; // four letters and a zero byte
constexpr png_byte kSkippedChunks[] = "iCCP\0iTXt\0sPLT\0tEXt\0zTXt\0eXIf";
constexpr png_alloc_size_t kMaxChunkBytes = 1u << 20;

// How the decoded rows are laid out.
enum class RowLayout {
    PackedBits, // 1 bit per pixel, leftmost pixel in bit 7, as a 1-bit BMP row
    Indices,    // 1 byte per pixel: a palette index or a grey value
    Rgba,       // 4 bytes per pixel: red, green, blue, alpha
};

// What png_read_info() finds before the pixels: the header, the palette and
// the transparency chunk, copied out of libpng's structures.
struct PngHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    std::array<png_color, 256> palette{};
    int paletteSize = 0;
    std::array<png_byte, 256> paletteAlpha{}; // tRNS of a palette picture
    int paletteAlphaCount = 0;
    bool hasGreyKey = false; // tRNS of a greyscale picture: one transparent value
    png_uint_16 greyKey = 0;
};

// One libpng read of the bytes in memory. Each step that calls into libpng
// sets its own jump point and returns false when libpng failed; failure()
// then tells why.
class PngDecoder {
  public:
    explicit PngDecoder(std::span<const std::uint8_t> file) : m_file(file) {
        m_png =
            png_create_read_struct(PNG_LIBPNG_VER_STRING, &m_failure, keepPngErrorAndJump, ignorePngWarning);
        if (m_png != nullptr) {
            m_info = png_create_info_struct(m_png);
            png_set_read_fn(m_png, this, readBytes);
            // Only the pixels, the palette and the transparency matter: texts
            // and profiles, which may be compressed, are skipped unread, and
            // no other chunk may take more than a mebibyte.
            png_set_keep_unknown_chunks(m_png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks,
                                        sizeof kSkippedChunks / kChunkNameSize);
            png_set_chunk_malloc_max(m_png, kMaxChunkBytes);
        }
    }
    ~PngDecoder() { png_destroy_read_struct(&m_png, &m_info, nullptr); }
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    bool ready() const { return m_png != nullptr && m_info != nullptr; }
    bool readHeader(PngHeader& header);
    // Decodes every row into `rows`, each `rowBytes` long.
    bool readRows(RowLayout layout, png_bytepp rows, std::size_t rowBytes);
    std::string failure() const { return m_failure.message(); }

  private:
    static void readBytes(png_structp png, png_bytep out, png_size_t count);

    std::span<const std::uint8_t> m_file;
    std::size_t m_at = 0;
    PngFailure m_failure;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

void PngDecoder::readBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* decoder = static_cast<PngDecoder*>(png_get_io_ptr(png));
    if (decoder->m_file.size() - decoder->m_at < count) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, decoder->m_file.data() + decoder->m_at, count);
    decoder->m_at += count;
}

bool PngDecoder::readHeader(PngHeader& header) {
    if (setjmp(png_jmpbuf(m_png))) {
        return false;
    }
    png_read_info(m_png, m_info);
    header.width = png_get_image_width(m_png, m_info);
    header.height = png_get_image_height(m_png, m_info);
    header.bitDepth = png_get_bit_depth(m_png, m_info);
    header.colourType = png_get_color_type(m_png, m_info);
    png_colorp palette = nullptr;
    int paletteSize = 0;
    if (png_get_PLTE(m_png, m_info, &palette, &paletteSize) != 0) {
        header.paletteSize = std::clamp(paletteSize, 0, 256);
        std::copy_n(palette, header.paletteSize, header.palette.begin());
    }
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    png_color_16p key = nullptr;
    if (png_get_tRNS(m_png, m_info, &alpha, &alphaCount, &key) != 0) {
        if (header.colourType == PNG_COLOR_TYPE_PALETTE && alpha != nullptr) {
            header.paletteAlphaCount = std::clamp(alphaCount, 0, 256);
            std::copy_n(alpha, header.paletteAlphaCount, header.paletteAlpha.begin());
        } else if (header.colourType == PNG_COLOR_TYPE_GRAY && key != nullptr) {
            header.hasGreyKey = true;
            header.greyKey = key->gray;
        }
    }
    return true;
}

bool PngDecoder::readRows(RowLayout layout, png_bytepp rows, std::size_t rowBytes) {
    if (setjmp(png_jmpbuf(m_png))) {
        return false;
    }
    if (layout == RowLayout::Indices) {
        png_set_packing(m_png);
        png_set_scale_16(m_png);
    } else if (layout == RowLayout::Rgba) {
        png_set_expand(m_png);
        png_set_gray_to_rgb(m_png);
        png_set_scale_16(m_png);
        png_set_add_alpha(m_png, kOpaque, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(m_png);
    png_read_update_info(m_png, m_info);
    if (png_get_rowbytes(m_png, m_info) != rowBytes) {
        std::snprintf(m_failure.text, sizeof m_failure.text, "unexpected row length %zu",
                      static_cast<std::size_t>(png_get_rowbytes(m_png, m_info)));
        return false;
    }
    png_read_image(m_png, rows);
    return true;
}

[[noreturn]] void throwUndecodable(const std::string& path, const std::string& reason) {
    pf::throwToolError("%s: not a PNG picture imgpak can read (libpng: %s)\r\n", path.c_str(),
                       reason.c_str());
}

[[noreturn]] void throwNotOpaque(const std::string& path, int x, int y, unsigned alpha) {
    pf::throwToolError(
        "%s: pixel (%d, %d) is not opaque (alpha %u); imgpak takes opaque pictures only: paint "
        "the parts to be transparent in a colour that is not grey, which the 3-colour format "
        "keeps as level 0\r\n",
        path.c_str(), x, y, alpha);
}

RowLayout layoutOf(const PngHeader& header) {
    const bool indexed =
        header.colourType == PNG_COLOR_TYPE_PALETTE || header.colourType == PNG_COLOR_TYPE_GRAY;
    if (indexed && header.bitDepth == 1) {
        return RowLayout::PackedBits;
    }
    // A 16-bit grey's transparent value may share its 8-bit value with
    // opaque pixels: such a picture goes through RGBA, where libpng marks
    // each pixel.
    const bool sixteenBitKey =
        header.colourType == PNG_COLOR_TYPE_GRAY && header.bitDepth == 16 && header.hasGreyKey;
    return indexed && !sixteenBitKey ? RowLayout::Indices : RowLayout::Rgba;
}

std::size_t rowBytesOf(RowLayout layout, std::size_t width) {
    switch (layout) {
    case RowLayout::PackedBits:
        return width / 8;
    case RowLayout::Indices:
        break;
    case RowLayout::Rgba:
        return width * kRgbaBytes;
    }
    return width;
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

// Gives every colour of an opaque RGBA picture a palette index, in the
// order the colours first appear.
IndexedImage rgbaPicture(const std::vector<std::uint8_t>& rgba, int width, int height,
                         const std::string& path) {
    ColourTable table;
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::size_t at = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, ++at) {
            const std::uint8_t* pixel = &rgba[at * kRgbaBytes];
            if (pixel[3] != kOpaque) {
                throwNotOpaque(path, x, y, pixel[3]);
            }
            const auto index = table.indexOf(packRgb(pixel[0], pixel[1], pixel[2]));
            if (!index) {
                pf::throwToolError("%s: the picture uses %zu colours; imgpak takes at most 256 (ImageMagick: "
                                   "convert in.png -dither None -colors 256 out.png)\r\n",
                                   path.c_str(), countRgbaColours(rgba));
            }
            indices[at] = *index;
        }
    }
    return IndexedImage::fromRows(std::move(indices), width, height, 8, table.palette());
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
    const std::size_t rowBytes = rowBytesOf(layout, header.width);
    std::vector<std::uint8_t> pixels(rowBytes * header.height);
    std::vector<png_bytep> rows(header.height);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = pixels.data() + y * rowBytes;
    }
    if (!decoder.readRows(layout, rows.data(), rowBytes)) {
        throwUndecodable(path, decoder.failure());
    }
    if (layout == RowLayout::Rgba) {
        return rgbaPicture(pixels, width, height, path);
    }
    return indexedPicture(std::move(pixels), header, layout, path);
}

} // namespace imgpak
