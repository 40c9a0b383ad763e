#pragma once
// Writing a palette PNG picture (through libpng) into memory.

#include <array>
#include <cstdint>
#include <vector>

namespace imgpak {

using Rgb8 = std::array<std::uint8_t, 3>;

// A picture of palette indices: rows top-down, `bitDepth` (1, 2, 4 or 8)
// bits per pixel with the leftmost pixel in the highest bits, each row
// (width x bitDepth + 7) / 8 bytes.
struct PalettePicture {
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    std::vector<Rgb8> palette;
    std::vector<std::uint8_t> alpha; // per palette entry; entries past its end are opaque
    std::vector<std::uint8_t> rows;
};

// The PNG file of `picture`. Throws ConvertError when libpng fails.
std::vector<std::uint8_t> encodePng(const PalettePicture& picture);

} // namespace imgpak
