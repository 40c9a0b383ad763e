/*
 * Encodes a PalettePicture as a palette PNG held in memory. encodePng turns the Rgb8 palette into
 * libpng colours and points one row pointer at each row of the picture's packed bytes. It then
 * asks a PngEncoder to write them. The encoder owns the libpng write structures, uses the shared
 * PngFailure error functions and appends every byte libpng emits to its own vector. When libpng
 * fails, encode() returns false through setjmp and encodePng throws with libpng's text. Otherwise
 * take() hands the finished file back.
 */
#include "tools/imgpak/png_writer.h"

#include "tools/imgpak/convert_error.h"
#include "tools/imgpak/png_failure.h"

#include <csetjmp>

namespace imgpak {
namespace {

// One libpng write into memory; encode() returns false when libpng failed.
class PngEncoder {
  public:
    PngEncoder() {
        // The encoder's own address becomes libpng's output pointer, so it must stay where it is,
        // which the deleted copy operations help keep.
        m_png =
            png_create_write_struct(PNG_LIBPNG_VER_STRING, &m_failure, keepPngErrorAndJump, ignorePngWarning);
        if (m_png != nullptr) {
            m_info = png_create_info_struct(m_png);
            // There is no flush function, since output only grows a vector.
            png_set_write_fn(m_png, this, writeBytes, nullptr);
        }
    }
    ~PngEncoder() { png_destroy_write_struct(&m_png, &m_info); }
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // Both structures must exist before encode() may run.
    bool ready() const { return m_png != nullptr && m_info != nullptr; }
    // `rows` points at each of the picture's rows.
    bool encode(const PalettePicture& picture, png_const_colorp palette, png_bytepp rows);
    std::string failure() const { return m_failure.message(); }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

  private:
    // Called by libpng for each block of output, in file order, so the blocks join into one file.
    static void writeBytes(png_structp png, png_bytep data, png_size_t count) {
        auto* encoder = static_cast<PngEncoder*>(png_get_io_ptr(png));
        encoder->m_bytes.insert(encoder->m_bytes.end(), data, data + count);
    }

    PngFailure m_failure;
    std::vector<std::uint8_t> m_bytes;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

bool PngEncoder::encode(const PalettePicture& picture, png_const_colorp palette, png_bytepp rows) {
    // A libpng error longjmps back here with a non-zero value. No object with a destructor lives
    // in this frame, so the jump skips no clean-up.
    if (setjmp(png_jmpbuf(m_png))) {
        return false;
    }
    png_set_IHDR(m_png, m_info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), picture.bitDepth, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The colour count comes from picture.palette, which has as many entries as the png_color
    // array encodePng built from it.
    png_set_PLTE(m_png, m_info, palette, static_cast<int>(picture.palette.size()));
    // Without a tRNS chunk every palette entry is opaque. With one, entries past its length stay
    // opaque.
    if (!picture.alpha.empty()) {
        png_set_tRNS(m_png, m_info, picture.alpha.data(), static_cast<int>(picture.alpha.size()), nullptr);
    }
    png_set_rows(m_png, m_info, rows);
    // The identity transform writes the rows exactly as packed.
    png_write_png(m_png, m_info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

} // namespace

std::vector<std::uint8_t> encodePng(const PalettePicture& picture) {
    std::vector<png_color> palette;
    for (const Rgb8& c : picture.palette) {
        palette.push_back(png_color{c[0], c[1], c[2]});
    }
    // This is the row stride, rounded up to whole bytes. For example, width 12 at 1 bit gives (12
    // + 7) / 8 = 2, and width 16 at 2 bits gives (32 + 7) / 8 = 4.
    const std::size_t rowBytes =
        (static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.bitDepth) + 7) / 8;
    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // libpng only reads the rows it is given for writing.
        rows[y] = const_cast<png_bytep>(picture.rows.data() + y * rowBytes);
    }
    PngEncoder encoder;
    // encode() is only reached when ready() holds, thanks to the short-circuit.
    if (!encoder.ready() || !encoder.encode(picture, palette.data(), rows.data())) {
        pf::throwToolError("cannot make the PNG picture (libpng: %s)\r\n",
                           encoder.ready() ? encoder.failure().c_str() : "out of memory");
    }
    return encoder.take();
}

} // namespace imgpak
