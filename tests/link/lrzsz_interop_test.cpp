// TXModem2 against Debian's lrzsz (rx -X, sx -X) over a pseudo-terminal:
// files arrive byte for byte, up to the padding of the last block.

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/xmodem2.h"

#include "tests/support/lrzsz_peer.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace pf {
namespace {

namespace fs = std::filesystem;

// Fills the buffer from an xorshift generator with a fixed seed and shifts of 13, 17 and 5,
// keeping the low byte of each state. So every run sends the same bytes.
std::string randomish(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 2463534242u;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state & 0xFF);
    }
    return bytes;
}

// Reads the whole file as binary. A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// `got` is `sent` followed by no more than the filler of its last block.
::testing::AssertionResult sameUpToPadding(const std::string& sent, const std::string& got) {
    // Rounds the size up to whole 128-byte blocks: 129 bytes become 256, 128 stays 128, and 0
    // stays 0.
    const std::size_t padded = (sent.size() + 127) / 128 * 128;
    if (got.size() < sent.size() || got.size() > padded)
        return ::testing::AssertionFailure()
               << "size " << got.size() << " for " << sent.size() << " bytes sent";
    if (got.compare(0, sent.size(), sent) != 0)
        return ::testing::AssertionFailure() << "contents differ";
    // Every byte past the data that was sent must be the 0x1A filler.
    if (got.find_first_not_of('\x1A', sent.size()) != std::string::npos)
        return ::testing::AssertionFailure() << "padding is not 0x1A";
    return ::testing::AssertionSuccess();
}

// Each test instance gets its own temporary folder for out.bin and in.bin.
class LrzszInterop : public ::testing::TestWithParam<std::size_t> {
  protected:
    test::TempFolder m_folder;
    fs::path m_dir = m_folder.path();
};

TEST_P(LrzszInterop, SendToRx) {
    const std::string bytes = randomish(GetParam());
    std::ofstream(m_dir / "out.bin", std::ios::binary) << bytes;
    test::PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    // rx runs on the master end of the pty inside m_dir and stores what TXModem2 sends as in.bin.
    test::LrzszPeer rx(pty.master(), m_dir, {"rx", "-X", "-q", "in.bin"});
    TXModem2 engine;
    engine.send(port, m_dir / "out.bin");
    // finish() gives the child's wait status, which must show a normal exit with code 0.
    const int status = rx.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(sameUpToPadding(bytes, readFile(m_dir / "in.bin")));
}

TEST_P(LrzszInterop, ReceiveFromSx) {
    const std::string bytes = randomish(GetParam());
    std::ofstream(m_dir / "out.bin", std::ios::binary) << bytes;
    test::PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::LrzszPeer sx(pty.master(), m_dir, {"sx", "-X", "-q", "out.bin"});
    TXModem2 engine;
    engine.recv(port, m_dir / "in.bin");
    const int status = sx.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(sameUpToPadding(bytes, readFile(m_dir / "in.bin")));
}

// 0 is an empty file, 1 and 129 end in a part-filled block, 128 is exactly one block, and the
// larger sizes span many blocks. Each test is named after its size.
INSTANTIATE_TEST_SUITE_P(Sizes, LrzszInterop, ::testing::Values(0, 1, 128, 129, 32 * 1024, 100 * 1024),
                         [](const auto& info) { return "Bytes" + std::to_string(info.param); });

} // namespace
} // namespace pf
