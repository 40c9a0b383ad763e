#pragma once
// SHA-256 of a byte stream, fed in pieces of any size; the digest as the
// 64 lower-case hex digits that sha256sum prints.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace pf {

class Sha256 {
  public:
    Sha256();
    void update(std::span<const std::uint8_t> bytes);
    // Ends the stream; the object is spent afterwards.
    std::string hexDigest();

  private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> m_state{};
    std::array<std::uint8_t, 64> m_block{};
    std::size_t m_filled = 0;
    std::uint64_t m_length = 0;
};

} // namespace pf
