// ferry ended by a signal in the middle of a get or a put: SIGTERM (`timeout`),
// SIGHUP (a closed terminal) and SIGPIPE (a reader that has gone) act as
// Ctrl-C does (the transfer cancelled the XMODEM way, the blocks kept, the
// port released, exit 128 + the signal); after SIGKILL nothing can be done
// then, and the next run must find the port usable all the same.

#include "tests/ferry/ferry_rig.h"
#include "tests/support/entry_maker.h"
#include "tests/support/process_runner.h"
#include "tests/support/pty_pair.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <tuple>

namespace pf::test {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kFileSize = 64 * 1024;

std::string signalName(int signal) {
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    case SIGPIPE:
        return "SIGPIPE";
    default:
        return "SIGKILL";
    }
}

class FerrySignals : public FerryRig, public ::testing::WithParamInterface<std::tuple<int, std::string>> {
  protected:
    // A cartridge at 9600 baud (a block every 140 ms) that gives a broken
    // transfer up after about two seconds of silence.
    void startSlowCartridge() {
        cartsim::SimulatorConfig config;
        config.baud = 9600;
        config.timing = quickTiming();
        config.timing.replyTimeout = 500ms;
        config.timing.byteTimeout = 500ms;
        config.timing.startInterval = 500ms;
        config.timing.retries = 3;
        config.timing.startTries = 3;
        cartsim::Cartridge cart;
        seed(cart, "rom0", "GAME", kFileSize);
        startCartridge(config, std::move(cart));
    }

    // Waits (bounded) until the cartridge has announced the transfer of
    // `command` ("get" or "put") and a few blocks have gone.
    void awaitTransfer(const std::string& command) {
        const auto announced = [&] {
            const std::string log = readText("exchange.log");
            const std::size_t sent = log.find("\r\n" + command + " ");
            return sent != std::string::npos && log.find("125 STARTING", sent) != std::string::npos;
        };
        for (int i = 0; i < 2000 && !announced(); ++i)
            std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(announced()) << readText("exchange.log");
        std::this_thread::sleep_for(500ms);
    }

    // After SIGKILL nothing told the cartridge: it gives the transfer up on
    // its own, after its retries of 500 ms, and ends the command with "426
    // TRANSFER ABORTED", read here (bounded) as a user would wait it out.
    void awaitCartridgeGivingUp() {
        const int fd = ::open(m_simulator->device().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        termios raw{};
        ::tcgetattr(fd, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(fd, TCSANOW, &raw);
        std::string seen;
        for (int lines = 0; lines < 1000 && seen.find("426 TRANSFER ABORTED") == std::string::npos; ++lines) {
            const std::string line = readUntil(fd, '\n', 15s);
            if (line.empty())
                break;
            seen += line;
        }
        ::close(fd);
        EXPECT_NE(seen.find("426 TRANSFER ABORTED"), std::string::npos);
    }
};

TEST_P(FerrySignals, TheTransferEndsCleanlyAndTheNextRunWorksAtOnce) {
    const auto& [signal, command] = GetParam();
    startSlowCartridge();
    writeText("GAME.vx", "older");
    if (command == "put")
        write("NEW.vx", makeEntry("NEW", "new", kFileSize));
    const std::vector<std::string> args =
        command == "get" ? std::vector<std::string>{"--log", "exchange.log", "get", "GAME"}
                         : std::vector<std::string>{"--log", "exchange.log", "put", "NEW.vx"};
    auto run = startFerry(args);
    awaitTransfer(command);
    run->signal(signal);
    const ProcessResult result = run->wait();

    if (signal == SIGKILL) {
        EXPECT_EQ(result.code, -1);
        awaitCartridgeGivingUp();
    } else {
        EXPECT_EQ(result.code, 128 + signal) << result.err;
        if (signal == SIGPIPE) {
            EXPECT_EQ(result.err, "");
        } else {
            EXPECT_NE(result.err.find("ユーザにより転送は中断されました。"), std::string::npos) << result.err;
        }
        const std::string log = readText("exchange.log");
        EXPECT_NE(log.find("(CANCELED)\r\n(ABORTED)\r\n426 TRANSFER ABORTED\r\n"), std::string::npos) << log;
        if (command == "get") {
            EXPECT_TRUE(exists("GAME.vx.partial"));
        }
    }
    EXPECT_EQ(readText("GAME.vx"), "older");

    // The port is free again, and the cartridge back in its shell.
    const ProcessResult next = ferry({"ls"});
    EXPECT_EQ(next.code, 0) << next.err;
    EXPECT_NE(next.out.find("GAME"), std::string::npos) << next.out;
}

INSTANTIATE_TEST_SUITE_P(GetAndPut, FerrySignals,
                         ::testing::Combine(::testing::Values(SIGTERM, SIGHUP, SIGPIPE, SIGKILL),
                                            ::testing::Values("get", "put")),
                         [](const auto& info) {
                             return signalName(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                         });

// `ferry ls | true`: the reader has gone before ferry writes its table;
// ferry ends with 141 and not a word.
TEST_F(FerrySignals, AReaderThatHasGoneEndsTheRunQuietly) {
    startSlowCartridge();
    const ProcessResult run = runProcess("/bin/bash",
                                         {"-c", "\"$0\" --port \"$1\" ls | true; exit \"${PIPESTATUS[0]}\"",
                                          FERRY_PATH, m_simulator->device()},
                                         path("").string(), environment());
    EXPECT_EQ(run.code, 141);
    EXPECT_EQ(run.err, "");
}

} // namespace
} // namespace pf::test
