// SHA-256 against published digests, fed whole and in uneven pieces (the
// padding crosses a block boundary at 56 bytes).

#include "ferrymate/platform/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace pf {
namespace {

// Feeds the text to one Sha256 in consecutive pieces of the given size, the last possibly shorter,
// and returns the hex digest.
std::string digestInPieces(const std::string& text, std::size_t piece) {
    Sha256 sha;
    for (std::size_t at = 0; at < text.size(); at += piece) {
        const std::string part = text.substr(at, piece);
        sha.update({reinterpret_cast<const std::uint8_t*>(part.data()), part.size()});
    }
    return sha.hexDigest();
}

TEST(Sha256, PublishedDigestsWholeAndInPieces) {
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        // A piece longer than the text means a single update, or none for the empty text. Pieces
        // of 7 straddle block edges, and pieces of 64 match the block size.
        EXPECT_EQ(digestInPieces(c.text, c.text.size() + 1), c.digest);
        EXPECT_EQ(digestInPieces(c.text, 7), c.digest);
        EXPECT_EQ(digestInPieces(c.text, 64), c.digest);
    }
}

} // namespace
} // namespace pf
