// The simulator's paced line against a peer on a pseudo-terminal: however
// its thread is scheduled, no byte reaches the peer sooner than a real wire
// would carry it. Only lower bounds are checked; a busy machine makes the
// line slower, never faster.

#include "tests/support/pty_pair.h"
#include "tools/cartsim/serial_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

namespace cartsim::test {
namespace {

using namespace std::chrono_literals;
using pf::test::PtyPair;

constexpr unsigned kBaud = 38400;

Clock::duration wire(std::size_t bytes) {
    return LinePacer(kBaud).wireTime(bytes);
}

struct ReplyCase {
    const char* name;
    Clock::duration work; // what the cartridge does between the request and its reply
    std::size_t replyBytes;
};

// The peer sends one byte; the line answers after `work`. The reply's last
// byte comes no sooner than the request's and the reply's wire time and the
// work (of which the line may count up to kLateWakeUp as its own late
// wake-up).
TEST(SerialLinePacing, AReplyIsNeverFasterThanTheWire) {
    const ReplyCase cases[] = {
        {"at once", 0ms, 40},
        {"after a late wake-up", 150us, 40},
        {"after a command's work", 5ms, 40},
        {"one byte", 0ms, 1},
    };
    for (const ReplyCase& c : cases) {
        PtyPair pty;
        std::stop_source stop;
        SerialLine line(pty.master(), kBaud, stop.get_token());
        const std::string reply(c.replyBytes, 'r');
        const auto sent = Clock::now();
        pf::test::writeAll(pty.slave(), "q");
        std::jthread cartridge([&] {
            ASSERT_EQ(line.readByte(1s), std::optional<std::uint8_t>('q'));
            std::this_thread::sleep_for(c.work);
            line.write(reply + "\n");
        });
        const std::string got = pf::test::readUntil(pty.slave(), '\n');
        const auto whole = Clock::now();
        cartridge.join();
        EXPECT_EQ(got, reply + "\n") << c.name;
        const auto least = wire(1) + std::max<Clock::duration>(c.work - SerialLine::kLateWakeUp, 0us) +
                           wire(reply.size() + 1);
        EXPECT_GE(whole - sent, least) << c.name;
    }
}

} // namespace
} // namespace cartsim::test
