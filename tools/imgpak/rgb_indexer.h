#pragma once
// A true-colour picture turned into palette indices row by row, as its rows
// are decoded: each colour gets the index of its first appearance.

#include "tools/imgpak/colour_table.h"
#include "tools/imgpak/indexed_image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace imgpak {

class RgbIndexer {
  public:
    // `path` names the picture in messages.
    RgbIndexer(int width, int height, std::string path);

    // Adds the next row from the top: width() pixels of `channels` bytes
    // (red, green, blue, and alpha when there are 4). Throws ConvertError
    // naming the first pixel that is not opaque.
    void addRow(const std::uint8_t* row, int channels);

    // The picture, once every row is added. Throws ConvertError naming the
    // number of colours when there are more than 256.
    IndexedImage finish();

  private:
    int m_width = 0;
    int m_height = 0;
    int m_y = 0;
    std::string m_path;
    ColourTable m_table;
    std::vector<std::uint8_t> m_indices;
    bool m_tooMany = false;
    std::vector<std::uint32_t> m_beyond; // colours met after the table was full, for the count
};

} // namespace imgpak
