/*
 * Turns rows of RGB or RGBA bytes into 8-bit palette indices through a ColourTable and stores them
 * in a width x height buffer, at the row that m_y counts down from the top. Once the table refuses
 * a colour, every later pixel is only collected in m_beyond so that finish() can count the
 * distinct colours. finish() either throws that count or builds the IndexedImage from the indices
 * and the table's palette. Callers add at most height rows before finish().
 */
#include "tools/imgpak/rgb_indexer.h"

#include "tools/imgpak/convert_error.h"

#include <algorithm>

namespace imgpak {
namespace {

constexpr std::uint8_t kOpaque = 255;

} // namespace

RgbIndexer::RgbIndexer(int width, int height, std::string path)
    : m_width(width), m_height(height), m_path(std::move(path)),
      m_indices(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

void RgbIndexer::addRow(const std::uint8_t* row, int channels) {
    const auto step = static_cast<std::size_t>(channels);
    std::uint8_t* indices =
        m_indices.data() + static_cast<std::size_t>(m_y) * static_cast<std::size_t>(m_width);
    for (int x = 0; x < m_width; ++x, row += step) {
        const std::uint32_t rgb = packRgb(row[0], row[1], row[2]);
        if (m_tooMany) {
            // Past the 257th colour only the count matters.
            m_beyond.push_back(rgb);
            continue;
        }
        // Alpha is only checked before the table overflows; after that only colours are gathered.
        if (channels == 4 && row[3] != kOpaque) {
            throwNotOpaque(m_path, x, m_y, row[3]);
        }
        const auto index = m_table.indexOf(rgb);
        // An empty result means the colour did not fit, so the picture already has too many
        // colours.
        if (!index) {
            m_tooMany = true;
            m_beyond.push_back(rgb);
            continue;
        }
        indices[x] = *index;
    }
    ++m_y;
}

IndexedImage RgbIndexer::finish() {
    if (m_tooMany) {
        // The table's colours plus those met later, sorted and deduplicated, give the exact count.
        // For example, 256 kept plus {A, B, A} yields 258.
        std::vector<std::uint32_t> all = m_table.colours();
        all.insert(all.end(), m_beyond.begin(), m_beyond.end());
        std::sort(all.begin(), all.end());
        const auto count = static_cast<std::size_t>(std::unique(all.begin(), all.end()) - all.begin());
        pf::throwToolError("%s: the picture uses %zu colours; imgpak takes at most 256 (ImageMagick: convert "
                           "in.png -dither None -colors 256 out.png)\r\n",
                           m_path.c_str(), count);
    }
    return IndexedImage::fromRows(std::move(m_indices), m_width, m_height, 8, m_table.palette());
}

} // namespace imgpak
