// Fuzzes what a get does with the bytes a cartridge sends: the XMODEM
// receive, the check of the entry against its header and a listed length,
// and the partial file. The input's first two bytes are the listed length in
// blocks (0: not listed); the rest is what the cartridge sends, queued on a
// real pseudo-terminal at once. Checks that a receive that ends well put a
// whole entry in place and nothing else, and that one that fails left the
// old file as it was.

#include "entry/entry_header.h"
#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/xmodem2.h"
#include "ferrymate/operations/entry_checking_target.h"
#include "ferrymate/operations/partial_keeping_target.h"

#include "tests/support/pty_pair.h"
#include "tests/support/virtual_link_clock.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder of this run's own for the PC file.
std::string freshFolder() {
    std::string pattern = (fs::temp_directory_path() / "pf-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

struct Line {
    pf::test::PtyPair pty;
    pf::TCommPort port{{921600, pty.slavePath()}}; // fast, so that a block cut short costs little wire time
    pf::test::VirtualLinkClock clock;
    std::string folder = freshFolder();
};

// The pseudo-terminal's input queue holds about 4 KB; the input must fit.
constexpr std::size_t kMaxInput = 3000;

void drain(int fd) {
    std::array<char, 4096> buffer{};
    while (::read(fd, buffer.data(), buffer.size()) > 0) {
    }
}

std::vector<std::uint8_t> contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > kMaxInput)
        return 0;
    static Line line;
    const std::string target = line.folder + "/GAME.vx";
    fs::remove(target + pf::kPartialSuffix);
    { std::ofstream(target, std::ios::binary) << "older"; }
    const unsigned listedBlocks = data[0] | (data[1] << 8);
    const std::optional<std::uint64_t> listed =
        listedBlocks == 0 ? std::nullopt : std::optional<std::uint64_t>(listedBlocks * 128ULL - data[0] % 128);
    line.clock.schedule(line.clock.elapsed() + std::chrono::milliseconds(1), line.pty.master(),
                        std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    bool done = false;
    {
        pf::PartialKeepingTarget file(target);
        pf::EntryCheckingTarget checked(file, listed);
        pf::TXModem2 engine;
        try {
            engine.recv(line.port, checked);
            done = true;
        } catch (const pf::CommXModemException&) {
        } catch (const pf::CommTimeoutException&) {
        }
    }
    drain(line.pty.master());
    while (line.port.ReadByte() >= 0) {
    }
    const std::vector<std::uint8_t> placed = contents(target);
    if (!done) {
        if (placed != std::vector<std::uint8_t>{'o', 'l', 'd', 'e', 'r'})
            std::abort(); // a failed receive replaced the old file
        return 0;
    }
    const auto record = pf::decodeEntryHeader(placed);
    if (!record || placed.size() % 128 != 0 || placed.size() < 128 + std::uint64_t{record->size} ||
        placed.size() >= 128 + std::uint64_t{record->size} + 128 || fs::exists(target + pf::kPartialSuffix))
        std::abort(); // what was put in place is not the whole entry
    if (listed && (placed.size() < *listed || placed.size() >= *listed + 128))
        std::abort();
    return 0;
}
