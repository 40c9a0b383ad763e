#pragma once
// Test rig: the simulator running in a thread on a fresh pseudo-terminal,
// and a raw client on the slave side that sends command lines and reads
// reply lines and bytes.

#include "tests/support/entry_maker.h"
#include "tests/support/file_contents.h"
#include "tests/support/simulator_runner.h"
#include "tests/support/temp_folder.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cartsim::test {

using namespace std::chrono_literals;

using pf::test::makeEntry;
using pf::test::quickTiming;
using pf::test::readBytes;
using pf::test::TempFolder;
using pf::test::writeFile;

// A cartridge holding "game" (3000 data bytes, "a game") and "tool" (10,
// "a tool") in /rom0.
Cartridge sampleCart(std::uint32_t ram0Blocks = kDefaultRam0Blocks);

// `bytes` filled up to whole 128-byte XMODEM blocks with 0x1A, as a receive
// stores them.
std::vector<std::uint8_t> padded(std::vector<std::uint8_t> bytes);

// The client end of the line: the slave device opened raw.
class Client {
  public:
    explicit Client(const std::string& device);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    int fd() const { return m_fd; }
    void write(std::string_view bytes);
    void command(std::string_view line) { write(std::string(line) + "\r"); }

    // One line up to LF, without the LF; nullopt after `timeout` of silence.
    std::optional<std::string> rawLine(std::chrono::milliseconds timeout = 5s);
    // rawLine with the trailing CR removed.
    std::optional<std::string> line(std::chrono::milliseconds timeout = 5s);
    // Lines up to and including a final reply line (CAN bytes ahead of it
    // allowed); stops early on silence.
    std::vector<std::string> reply(std::chrono::milliseconds timeout = 5s);
    // Every byte until the line has been quiet for `quiet`.
    std::string drain(std::chrono::milliseconds quiet = 300ms);
    std::optional<std::uint8_t> byte(std::chrono::milliseconds timeout);

  private:
    int m_fd = -1;
};

bool isFinalLine(const std::string& line);

// The simulator in a thread and a raw client on its device.
class Rig : public pf::test::SimulatorRunner {
  public:
    explicit Rig(SimulatorConfig config = {}, Cartridge cart = Cartridge())
        : SimulatorRunner(std::move(config), std::move(cart)), m_client(device()) {}

    Client& client() { return m_client; }

  private:
    Client m_client;
};

// Runs a program with the device as its standard input and output and
// returns its exit code (-1 when it had to be killed after `limit`).
// The program runs in `folder` (lrzsz's rx takes only names relative to it).
int runOnDevice(const std::vector<std::string>& argv, int deviceFd, const std::string& folder = ".",
                std::chrono::seconds limit = 60s);

// A started program on the device, for a transfer that runs while the test
// goes on reading; wait() returns its exit code.
class DeviceProcess {
  public:
    DeviceProcess(const std::vector<std::string>& argv, int deviceFd, const std::string& folder = ".");
    ~DeviceProcess();
    int wait(std::chrono::seconds limit = 60s);

  private:
    int m_pid = -1;
};

} // namespace cartsim::test
