// A close requested while a command runs: refused until the outermost
// command has unwound, with the abort applied at the request and again at
// every command started meanwhile, and the close queued exactly once.

#include "ferrymate/link/command_activity.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace pf {
namespace {

struct Recorder {
    int aborts = 0;
    int closes = 0;
    CommandActivity activity{[this] { ++aborts; }, [this] { ++closes; }};
};

TEST(CommandActivity, IdleCloseGoesAheadAtOnce) {
    Recorder r;
    EXPECT_TRUE(r.activity.RequestClose());
    EXPECT_FALSE(r.activity.ClosePending());
    EXPECT_EQ(r.aborts, 0);
    EXPECT_EQ(r.closes, 0);
    { CommandActivity::Scope command(r.activity); }
    EXPECT_EQ(r.closes, 0); // a command without a close request queues nothing
}

TEST(CommandActivity, CloseDuringNestedCommandsWaitsForTheOutermost) {
    Recorder r;
    std::optional<CommandActivity::Scope> opening(std::in_place, r.activity);
    {
        CommandActivity::Scope refresh(r.activity);
        EXPECT_TRUE(r.activity.Running());
        EXPECT_FALSE(r.activity.RequestClose());
        EXPECT_FALSE(r.activity.RequestClose()); // a second click on the close box
        EXPECT_TRUE(r.activity.ClosePending());
        EXPECT_EQ(r.aborts, 2);
    }
    EXPECT_EQ(r.closes, 0); // the opening still runs
    {
        CommandActivity::Scope later(r.activity); // started after the abort unwound the first
        EXPECT_EQ(r.aborts, 3);
    }
    EXPECT_EQ(r.closes, 0);
    opening.reset();
    EXPECT_EQ(r.closes, 1);
    EXPECT_FALSE(r.activity.Running());

    // The queued close finds nothing running and settles the request.
    EXPECT_TRUE(r.activity.RequestClose());
    EXPECT_FALSE(r.activity.ClosePending());
    { CommandActivity::Scope next(r.activity); }
    EXPECT_EQ(r.aborts, 3);
    EXPECT_EQ(r.closes, 1);
}

TEST(CommandActivity, ScopeEndsOnAnException) {
    Recorder r;
    try {
        CommandActivity::Scope command(r.activity);
        EXPECT_FALSE(r.activity.RequestClose());
        throw std::runtime_error("aborted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(r.activity.Running());
    EXPECT_EQ(r.closes, 1);
}

} // namespace
} // namespace pf
