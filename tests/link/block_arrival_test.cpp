// How a receiver's sleep for the next block follows the sender's turnaround:
// blocks simulated against BlockArrival, each with the turnaround a sender
// takes, counting the blocks that were not whole at the expected time (a
// second wake-up) and the time slept past their arrival (line time lost).

#include "ferrymate/link/block_arrival.h"

#include <gtest/gtest.h>

#include <functional>

namespace pf {
namespace {

using namespace std::chrono_literals;
using Duration = LinkClock::Duration;

constexpr Duration kWire = 11460us; // a block and its ACK at 115200 baud

struct Simulated {
    int late = 0;
    Duration overslept{0}; // in all
    Duration lastEstimate{0};
};

// `blocks` blocks, the i-th taking turnaround(i) after its wire time.
Simulated simulate(BlockArrival& arrival, int blocks, const std::function<Duration(int)>& turnaround) {
    Simulated run;
    LinkClock::TimePoint asked{};
    for (int i = 0; i < blocks; ++i) {
        const LinkClock::TimePoint expected = arrival.Expect(asked, kWire);
        const LinkClock::TimePoint whole = asked + kWire + turnaround(i);
        const bool late = whole > expected;
        if (late)
            ++run.late;
        else
            run.overslept += std::chrono::duration_cast<Duration>(expected - whole);
        arrival.Arrived(late);
        asked = std::max(expected, whole) + 1ms;
    }
    run.lastEstimate = arrival.Turnaround();
    return run;
}

// 0..60 us, the same each run.
Duration jitter(int i) {
    return Duration((i * 37) % 61);
}

TEST(BlockArrival, ASteadySenderIsLearntAndRarelyWaitedForTwice) {
    BlockArrival arrival(kWire / 4);
    simulate(arrival, 100, [](int i) { return 300us + jitter(i); }); // learning
    const Simulated run = simulate(arrival, 1000, [](int i) { return 300us + jitter(i); });
    EXPECT_LT(run.late, 300) << "most blocks are whole at the first wake-up";
    EXPECT_LT(run.overslept / 1000, 60us) << "little line time lost a block";
    EXPECT_GT(run.lastEstimate, 250us);
    EXPECT_LT(run.lastEstimate, 420us);
}

TEST(BlockArrival, OneVeryLateBlockMovesTheEstimateByOneStepOnly) {
    BlockArrival arrival(kWire / 4);
    simulate(arrival, 300, [](int i) { return 300us + jitter(i); });
    const Duration before = arrival.Turnaround();
    simulate(arrival, 1, [](int) { return 2500us; }); // under the limit
    EXPECT_LE(arrival.Turnaround(), before + before / 8 + 1us);
}

TEST(BlockArrival, ASenderSlowerThanTheLimitIsWaitedForAtTheLimit) {
    BlockArrival arrival(2ms);
    const Simulated run = simulate(arrival, 200, [](int) { return 16ms; });
    EXPECT_EQ(run.lastEstimate, 2ms) << "never sleeps past the limit";
    EXPECT_EQ(run.overslept, 0us);
}

TEST(BlockArrival, ASenderThatGetsFasterIsFollowedDown) {
    BlockArrival arrival(kWire / 4);
    simulate(arrival, 300, [](int) { return 2ms; });
    EXPECT_GT(arrival.Turnaround(), 1500us);
    const Simulated run = simulate(arrival, 200, [](int i) { return 200us + jitter(i); });
    EXPECT_LT(run.lastEstimate, 350us);
}

TEST(BlockArrival, TheFirstBlockIsExpectedAfterItsWireTimeAlone) {
    const BlockArrival arrival(kWire / 4);
    EXPECT_EQ(arrival.Expect(LinkClock::TimePoint{}, kWire), LinkClock::TimePoint{} + kWire);
}

} // namespace
} // namespace pf
