/*
 * Wraps one libpng read session over a file held in memory. The constructor creates the libpng
 * structures with an in-memory reader and an error handler. The caller then calls readHeader, then
 * prepare, then readImage once or readRow for each row, in that order. libpng reports errors by a
 * long jump, so each of these methods sets its own setjmp point and turns a failure into a false
 * return, with the message kept in m_failure. The destructor frees both structures whether or not
 * the read succeeded.
 */
#include "tools/imgpak/png_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace imgpak {
namespace {

// The skip list is one string of names separated by zero bytes. With its terminating zero each
// name takes five bytes, so 30 bytes / 5 gives 6 names.
constexpr std::size_t kChunkNameSize = 5; // four letters and a zero byte
constexpr png_byte kSkippedChunks[] = "iCCP\0iTXt\0sPLT\0tEXt\0zTXt\0eXIf";
constexpr png_alloc_size_t kMaxChunkBytes = 1u << 20;

} // namespace

PngDecoder::PngDecoder(std::span<const std::uint8_t> file) : m_file(file) {
    // The PngFailure member is passed as libpng's error pointer, so keepPngErrorAndJump can record
    // the message before jumping; warnings are dropped.
    m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &m_failure, keepPngErrorAndJump, ignorePngWarning);
    // When creation fails, m_png stays null and ready() reports false, so no other method may be
    // called.
    if (m_png != nullptr) {
        m_info = png_create_info_struct(m_png);
        png_set_read_fn(m_png, this, readBytes);
        // Only the pixels, the palette and the transparency matter: texts and
        // profiles, which may be compressed, are skipped unread, and no other
        // chunk may take more than a mebibyte.
        png_set_keep_unknown_chunks(m_png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks,
                                    sizeof kSkippedChunks / kChunkNameSize);
        png_set_chunk_malloc_max(m_png, kMaxChunkBytes);
    }
}

PngDecoder::~PngDecoder() {
    // Takes the pointers by address and accepts null structures, so it also runs after a failed
    // construction.
    png_destroy_read_struct(&m_png, &m_info, nullptr);
}

void PngDecoder::readBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* decoder = static_cast<PngDecoder*>(png_get_io_ptr(png));
    // Compares against the bytes remaining rather than m_at + count, so the sum cannot overflow. A
    // short file makes png_error jump back to the calling method's setjmp.
    if (decoder->m_file.size() - decoder->m_at < count) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, decoder->m_file.data() + decoder->m_at, count);
    decoder->m_at += count;
}

bool PngDecoder::readHeader(PngHeader& header) {
    // When libpng jumps back after an error, setjmp returns nonzero here and the method returns
    // false.
    if (setjmp(png_jmpbuf(m_png))) {
        return false;
    }
    png_read_info(m_png, m_info);
    header.width = png_get_image_width(m_png, m_info);
    header.height = png_get_image_height(m_png, m_info);
    header.bitDepth = png_get_bit_depth(m_png, m_info);
    header.colourType = png_get_color_type(m_png, m_info);
    header.interlaced = png_get_interlace_type(m_png, m_info) != PNG_INTERLACE_NONE;
    png_colorp palette = nullptr;
    int paletteSize = 0;
    if (png_get_PLTE(m_png, m_info, &palette, &paletteSize) != 0) {
        // Counts are clamped to the 256-entry arrays in PngHeader before copying.
        header.paletteSize = std::clamp(paletteSize, 0, 256);
        std::copy_n(palette, header.paletteSize, header.palette.begin());
    }
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    png_color_16p key = nullptr;
    if (png_get_tRNS(m_png, m_info, &alpha, &alphaCount, &key) != 0) {
        // Only palette alpha and a grey key are kept; any other colour type's tRNS data is not
        // copied.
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

bool PngDecoder::prepare(RowLayout layout, std::size_t& rowBytes, int& channels) {
    if (setjmp(png_jmpbuf(m_png))) {
        return false;
    }
    if (layout == RowLayout::Indices) {
        // Indices: depths below 8 bits are unpacked to one byte a pixel, and 16-bit samples are
        // scaled down to 8 bits.
        png_set_packing(m_png);
        png_set_scale_16(m_png);
    } else if (layout == RowLayout::Rgb) {
        // Rgb: palette and grey pictures are expanded to red, green and blue (tRNS becomes alpha),
        // and 16-bit samples are scaled to 8 bits.
        png_set_expand(m_png);
        png_set_gray_to_rgb(m_png);
        png_set_scale_16(m_png);
    }
    // Set for every layout, PackedBits included, which gets no other transformation; this lets
    // readImage assemble interlaced pictures.
    png_set_interlace_handling(m_png);
    // Must follow the transformations so that the row bytes and channel counts read next describe
    // the transformed rows.
    png_read_update_info(m_png, m_info);
    rowBytes = png_get_rowbytes(m_png, m_info);
    channels = png_get_channels(m_png, m_info);
    return true;
}

bool PngDecoder::readImage(png_bytepp rows) {
    if (setjmp(png_jmpbuf(m_png))) {
        return false;
    }
    // `rows` must hold one pointer per picture row, each to at least the rowBytes reported by
    // prepare.
    png_read_image(m_png, rows);
    return true;
}

bool PngDecoder::readRow(png_bytep row) {
    if (setjmp(png_jmpbuf(m_png))) {
        return false;
    }
    // Each call decodes the next row in file order into at least rowBytes of space supplied by the
    // caller.
    png_read_row(m_png, row, nullptr);
    return true;
}

} // namespace imgpak
