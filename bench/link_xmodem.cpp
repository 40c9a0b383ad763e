// Times TXModem2 sending and receiving a 256 KB file against lrzsz (rx -X,
// sx -X) over a pseudo-terminal: wall time, and the CPU time of the thread
// running the engine, per transfer and per 128-byte block.
//   link_xmodem_bench [RUNS]      (default 5)

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/xmodem2.h"

#include "tests/support/lrzsz_peer.h"
#include "tests/support/pty_pair.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

namespace fs = std::filesystem;
// 256 KB is exactly 2048 blocks of 128 bytes; kBlocks is a double so the per-block figures below
// divide without truncation.
constexpr std::size_t kFileSize = 256 * 1024;
constexpr double kBlocks = kFileSize / 128.0;

// CLOCK_THREAD_CPUTIME_ID counts only the calling thread, so the figure covers the engine's work
// on this thread and not the lrzsz process at the other end.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Sample {
    double wall;
    double cpu;
};

// Measures one call of the transfer twice over: wall seconds by the steady clock, and CPU seconds
// of the calling thread.
Sample timeOnce(const std::function<void()>& transfer) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuSeconds();
    transfer();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(),
            threadCpuSeconds() - cpuStart};
}

// The samples are taken by value, so sorting leaves the caller's vector alone. The median is
// chosen by wall time, and its own CPU figure is printed beside it; with 5 runs that is the third
// fastest. The vector must not be empty, which main's clamp of runs to at least 1 ensures.
void report(const char* name, std::vector<Sample> samples) {
    std::sort(samples.begin(), samples.end(),
              [](const Sample& a, const Sample& b) { return a.wall < b.wall; });
    const Sample& median = samples[samples.size() / 2];
    std::printf("%-22s wall %7.3f s (%6.1f us/block, %7.1f KB/s)   cpu %6.3f s (%5.1f us/block)   [%zu runs, "
                "median]\n",
                name, median.wall, median.wall / kBlocks * 1e6, kFileSize / 1024.0 / median.wall, median.cpu,
                median.cpu / kBlocks * 1e6, samples.size());
}

} // namespace

int main(int argc, char** argv) {
    // A zero, negative or non-numeric argument gives atoi 0 or less, which std::max turns into one
    // run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const fs::path dir = fs::temp_directory_path() / ("pf_link_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::string bytes(kFileSize, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
        std::ofstream(dir / "out.bin", std::ios::binary) << bytes;
    }
    std::vector<Sample> sends, receives;
    for (int run = 0; run < runs; ++run) {
        {
            // Each half of each run gets a new pty, port, peer and engine, all destroyed at the
            // end of the scope, so nothing carries over from one transfer to the next.
            pf::test::PtyPair pty;
            pf::TCommPort port({38400, pty.slavePath()});
            pf::test::LrzszPeer rx(pty.master(), dir, {"rx", "-X", "-q", "in.bin"});
            pf::TXModem2 engine;
            sends.push_back(timeOnce([&] { engine.send(port, dir / "out.bin"); }));
            // finish is called after timeOnce returns, so waiting for rx to end is not part of the
            // sample.
            rx.finish();
            // in.bin is removed before the receive half writes a file of the same name into the
            // same folder.
            fs::remove(dir / "in.bin");
        }
        {
            pf::test::PtyPair pty;
            pf::TCommPort port({38400, pty.slavePath()});
            // sx sends out.bin, the pattern file written at the start; the engine stores it as
            // in.bin.
            pf::test::LrzszPeer sx(pty.master(), dir, {"sx", "-X", "-q", "out.bin"});
            pf::TXModem2 engine;
            receives.push_back(timeOnce([&] { engine.recv(port, dir / "in.bin"); }));
            sx.finish();
        }
    }
    // The folder is removed before reporting, which uses only the samples held in memory.
    fs::remove_all(dir);
    std::printf("256 KB (%g blocks) over a pseudo-terminal against lrzsz:\n", kBlocks);
    report("send to rx -X", sends);
    report("receive from sx -X", receives);
    return 0;
}
