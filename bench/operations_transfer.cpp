// Sending and receiving through ferrymate/operations against the cartridge
// simulator on a pseudo-terminal, with a scripted host whose progress sink
// works out bytes, speed and time left after every block as a display would:
//   - a 256 KB entry sent and received at 38400 baud (paced at 10 bits per
//     byte): goodput as a share of the line's limit, 128/132 of 3840 B/s;
//   - twenty 1 KB plain files sent in one run (each wrapped by hdrgen, the
//     dialog answered by the script) and twenty received, unpaced: time per
//     file (the unpaced line takes next to no time). The simulator's
//     turnaround (a few milliseconds before it answers or sends the next
//     block, standing in for a real line's travel time) is measured both as
//     configured and set to zero, so the second figure is the PC side alone.
//   operations_transfer_bench HDRGEN [KILOBYTES] [FILES]   (defaults 256, 20)

#include "ferrymate/link/command_set.h"
#include "ferrymate/link/log_sink.h"
#include "ferrymate/listing/local_file_list_vector.h"
#include "ferrymate/listing/remote_file_list_vector.h"
#include "ferrymate/operations/connection.h"
#include "ferrymate/operations/receive_operation.h"
#include "ferrymate/operations/send_operation.h"
#include "tests/support/scripted_host.h"
#include "tools/cartsim/pty_endpoint.h"
#include "tools/cartsim/simulator.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace cartsim;
using Seconds = std::chrono::duration<double>;
namespace fs = std::filesystem;

// 38400 baud at 10 bits a byte is 3840 B/s, and each 132-byte XMODEM packet carries 128 data
// bytes, so the limit is about 3723.6 B/s.
constexpr double kLineLimit = 3840.0 * 128 / 132;

// Pairs a simulated cartridge, on the master side of a pty and run by its own thread, with a
// Connection on the slave side. Members are destroyed in reverse order: the connection first, then
// the jthread, which requests stop and joins, and only then the cartridge and the pty that thread
// was using.
class Cart {
  public:
    // Callers pass baud 0 for the unpaced runs; turnaround defaults to the simulator's configured
    // XMODEM value.
    explicit Cart(unsigned baud, std::chrono::milliseconds turnaround = XmodemTiming().turnaround)
        : m_cart(8192, 8192) {
        SimulatorConfig config;
        config.baud = baud;
        config.timing.settle = std::chrono::milliseconds(0);
        config.timing.turnaround = turnaround;
        // The lambda captures config by value and this by pointer, so the simulator reads m_pty
        // and m_cart for as long as the thread runs; the stop token ends run() when the jthread is
        // destroyed.
        m_thread = std::jthread(
            [this, config](std::stop_token stop) { Simulator(m_pty.masterFd(), m_cart, config).run(stop); });
        pf::CommPortSettings settings;
        settings.portName = m_pty.slavePath();
        m_connection.open(settings);
        // Echo is turned off and HELO is sent once, here, before any listing or transfer uses the
        // port.
        pf::CmdSttyEchoOff(m_connection.port());
        pf::CmdHelo(m_connection.port());
    }
    // The connection is closed explicitly, while the simulator thread is still running.
    ~Cart() { m_connection.close(); }
    pf::Connection& connection() { return m_connection; }

    // Reads an area's listing over the same port and copies the records out, so the result
    // outlives the RemoteFileListVector.
    std::vector<pf::FileInfo> listing(const std::string& area) {
        pf::RemoteFileListVector remote;
        remote.SetPort(&m_connection.port());
        remote.Read(area);
        return {remote.begin(), remote.end()};
    }

  private:
    PtyEndpoint m_pty;
    Cartridge m_cart;
    std::jthread m_thread;
    pf::Connection m_connection;
};

// A progress display that formats bytes, speed and time left after every
// block, as the window's would.
class FormattingProgress final : public pf::ProgressSink {
  public:
    void show() override {}
    void startFile(std::string_view, int) override {}
    // Formats on every update, so its cost falls inside the timed span as a real display's would;
    // when no time left is known, 0 s is shown.
    void update(const pf::TransferProgress& progress) override {
        last = progress;
        std::snprintf(text, sizeof text, "%llu / %llu bytes  %.1f KB/s  %lld s left",
                      static_cast<unsigned long long>(progress.bytesDone()),
                      static_cast<unsigned long long>(progress.totalBytes), progress.bytesPerSecond() / 1024,
                      static_cast<long long>(progress.timeLeft().value_or(std::chrono::seconds(0)).count()));
    }
    void close() override {}
    pf::TransferProgress last;
    // snprintf cuts a longer line to 95 characters plus the terminator instead of writing past the
    // buffer.
    char text[96] = {};
};

class BenchHost final : public pf::OperationHost {
  public:
    void setWindowEnabled(bool) override {}
    void designateLog() override { pf::SetLogSink({}); }
    void refreshPane(pf::Pane) override {}
    pf::Prompt& prompt() override { return m_prompt; }
    pf::ProgressSink& fileProgress() override { return progress; }
    pf::SendInfo& sendFields() override { return m_fields; }
    // Accepts the send dialog as it stands, so SendFiles goes on with whatever m_fields holds.
    bool askSendInfo(pf::SendInfo&) override { return true; }

    // Prints each message the scripted prompt collected, labelled with the operation; no output
    // means no messages.
    void check(const char* what) const {
        for (const auto& message : m_prompt.messages)
            std::printf("%s: %s\n", what, message.c_str());
    }
    FormattingProgress progress;

  private:
    pf::test::ScriptedPrompt m_prompt;
    pf::SendInfo m_fields;
};

template <typename F> double timed(F&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Builds an entry of `total` bytes: "#!ws", 0xFF filler up to byte 64, the name "bench", the data
// size little-endian at byte 108, and 0xFF at bytes 124 to 127, which is a resource offset of -1.
// The other header fields stay zero. `total` must be at least 128; for 256 KB the stored size is
// 262016.
std::string entryBytes(std::size_t total) {
    std::string entry(total, '\0');
    const auto size = static_cast<std::uint32_t>(total - 128);
    entry.replace(0, 4, "#!ws");
    std::fill(entry.begin() + 4, entry.begin() + 64, '\xFF');
    entry.replace(64, 5, "bench");
    for (int i = 0; i < 4; ++i)
        entry[108 + i] = static_cast<char>(size >> (8 * i));
    std::fill(entry.begin() + 124, entry.begin() + 128, '\xFF');
    for (std::size_t i = 128; i < total; ++i)
        entry[i] = static_cast<char>(i * 31);
    return entry;
}

// Keeps only the local records whose names start with the prefix; "f" picks out the f100.bin to
// f119.bin files, and "big.vx" only that entry.
std::vector<pf::FileInfo> pcListing(const fs::path& folder, const std::string& prefix) {
    pf::LocalFileListVector local;
    local.Read(folder.string());
    std::vector<pf::FileInfo> records;
    for (const auto& record : local)
        if (record.name.starts_with(prefix))
            records.push_back(record);
    return records;
}

void showDisplay(const BenchHost& host) {
    std::printf("    last display: %s\n", host.progress.text);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: operations_transfer_bench HDRGEN [KILOBYTES] [FILES]\n");
        return 1;
    }
    const pf::EntryBuilderSetup setup{fs::temp_directory_path() / "ops-bench-work", argv[1]};
    // KILOBYTES is multiplied by 1024; without it, 256 KB.
    const std::size_t bytes = (argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 256) * 1024;
    const int files = argc > 3 ? std::atoi(argv[3]) : 20;
    const fs::path folder = fs::temp_directory_path() / "ops-bench";
    // Clears anything a previous run left, then makes an empty "back" folder for received files.
    fs::remove_all(folder);
    fs::create_directories(folder / "back");
    writeBytes(folder / "big.vx", entryBytes(bytes));

    std::printf("%zu-byte entry at 38400 baud; line limit %.1f B/s\n", bytes, kLineLimit);
    {
        Cart cart(38400);
        BenchHost sendHost;
        const double sendSeconds = timed([&] {
            pf::SendFiles({pcListing(folder, "big.vx"), folder.string(), "/rom0"}, cart.connection(),
                          sendHost, setup);
        });
        sendHost.check("send");
        std::printf("send    %8.2f s  %7.1f B/s  %.3f of the line limit\n", sendSeconds, bytes / sendSeconds,
                    bytes / sendSeconds / kLineLimit);
        showDisplay(sendHost);
        BenchHost receiveHost;
        // The listing is read after the send, so it includes the entry just sent; the receive is
        // given every record of /rom0.
        const auto records = cart.listing("/rom0");
        const double receiveSeconds = timed([&] {
            pf::ReceiveFiles({records, (folder / "back").string(), "/rom0"}, cart.connection(), receiveHost);
        });
        receiveHost.check("receive");
        std::printf("receive %8.2f s  %7.1f B/s  %.3f of the line limit\n", receiveSeconds,
                    bytes / receiveSeconds, bytes / receiveSeconds / kLineLimit);
        showDisplay(receiveHost);
    }

    // Names f100 to f119 share the prefix "f" and keep three digits; each file is 1024 copies of
    // one letter, 'a' + i % 26.
    for (int i = 0; i < files; ++i)
        writeBytes(folder / ("f" + std::to_string(100 + i) + ".bin"),
                   std::string(1024, static_cast<char>('a' + i % 26)));
    // The first pass uses the simulator's configured turnaround and the second uses zero, so the
    // difference between them is the simulator's own waiting.
    for (const auto turnaround : {XmodemTiming().turnaround, std::chrono::milliseconds(0)}) {
        // "back" is made again and empty for each pass.
        fs::remove_all(folder / "back");
        fs::create_directories(folder / "back");
        // A new Cart is made for each pass, so the second pass starts with a new cartridge that
        // does not hold the first pass's files.
        Cart cart(0, turnaround);
        BenchHost sendHost;
        const double sendSeconds = timed([&] {
            pf::SendFiles({pcListing(folder, "f"), folder.string(), "/ram0"}, cart.connection(), sendHost,
                          setup);
        });
        sendHost.check("send");
        BenchHost receiveHost;
        const auto records = cart.listing("/ram0");
        const double receiveSeconds = timed([&] {
            pf::ReceiveFiles({records, (folder / "back").string(), "/ram0"}, cart.connection(), receiveHost);
        });
        receiveHost.check("receive");
        // The per-file figure is the total seconds times 1000 divided by the number of files; for
        // example, 0.5 s over 20 files gives 25 ms.
        std::printf("%d 1 KB plain files, unpaced, simulator turnaround %lld ms: send %.1f ms a file (hdrgen "
                    "included), receive %.1f ms a file\n",
                    files, static_cast<long long>(turnaround.count()), sendSeconds * 1000 / files,
                    receiveSeconds * 1000 / files);
    }
    fs::remove_all(folder);
    // The work folder passed to hdrgen is removed as well.
    fs::remove_all(setup.workFolder);
    return 0;
}
