// The line discipline over a pseudo-terminal: what a reply line reads as,
// what a command line puts on the wire, and the 10-second silence rule in
// virtual time.

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/command_line.h"
#include "ferrymate/link/exceptions.h"

#include "tests/support/log_recorder.h"
#include "tests/support/pty_pair.h"
#include "tests/support/pump_script.h"
#include "tests/support/virtual_link_clock.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

using namespace std::chrono_literals;
using test::PtyPair;

struct LineCase {
    const char* name;
    std::string wire;
    std::string line;
};

// Each case is written with "next\n" after it and read twice, so it also checks that ReadReplyLine
// uses up exactly one line and leaves nothing behind. For "abc\rdef\n" the second read must give
// "next", so "def" after the CR is thrown away up to the LF. With 600 x's the 89 bytes past the
// 511 kept must not come back as a line either.
TEST(ReplyLine, BytesReadAsLines) {
    const LineCase cases[] = {
        {"CR LF ends", "200 OK\r\n", "200 OK"},
        {"LF alone ends", "abc\n", "abc"},
        {"CR cuts the rest", "abc\rdef\n", "abc"},
        {"CAN dropped",
         "\x18\x18"
         "426 TRANSFER ABORTED\r\n",
         "426 TRANSFER ABORTED"},
        {"NUL dropped", std::string("a\0b\n", 4), "ab"},
        {"empty line", "\n", ""},
        {"CP932 bytes kept", "\x83\x65\x83\x58\x83\x67\n", "\x83\x65\x83\x58\x83\x67"},
        {"cut at 511 bytes", std::string(600, 'x') + "\n", std::string(511, 'x')},
        {"exactly 511 bytes", std::string(511, 'y') + "\n", std::string(511, 'y')},
    };
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    // All cases share one port, so a byte left unread by one case would spoil that case's "next"
    // check.
    for (const LineCase& c : cases) {
        test::writeAll(pty.master(), c.wire + "next\n");
        std::string line;
        ReadReplyLine(port, line);
        EXPECT_EQ(line, c.line) << c.name;
        ReadReplyLine(port, line);
        EXPECT_EQ(line, "next") << c.name << ": the following line must start cleanly";
    }
}

// StripLine drops CR, LF and CAN wherever they occur in the string, not just at its ends, and
// joins what is left.
TEST(ReplyLine, StripLineRemovesCrLfAndCan) {
    std::string line = "\x18"
                       "a\rb\nc\x18";
    StripLine(line);
    EXPECT_EQ(line, "abc");
}

TEST(CommandLine, GoesOnTheWireWithOneCr) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    // The count returned includes the CR at the end: 11 characters of "ls -l /rom0" plus one make
    // 12.
    EXPECT_EQ(SendCommandLine(port, "ls -l /rom0"), 12);
    EXPECT_EQ(test::readQuiet(pty.master()), "ls -l /rom0\r");
}

TEST(CommandLine, LongestLineIsSentAndALongerOneRefusedUnsent) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    // The return value counts the CR, so the 511 expected for this line means kCommandLineMax
    // leaves room for it: the text plus its CR come to 511 bytes.
    const std::string longest(kCommandLineMax, 'a');
    EXPECT_EQ(SendCommandLine(port, longest), 511);
    EXPECT_EQ(test::readQuiet(pty.master()), longest + "\r");
    // One byte more is refused with CmdArgumentException before anything is written, as the empty
    // read after it shows.
    EXPECT_THROW(SendCommandLine(port, longest + "a"), CmdArgumentException);
    EXPECT_EQ(test::readQuiet(pty.master()), "");
}

// The seven bytes of "200 OK\n" come one at a time, 9 s apart, so the whole line takes 63 s of
// virtual time. The 10-second limit applies to each gap between bytes, not to the line as a whole.
TEST(ReplyLineTimeout, ByteEveryNineSecondsNeverTimesOut) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::VirtualLinkClock clock;
    const std::string text = "200 OK\n";
    for (std::size_t i = 0; i < text.size(); ++i)
        clock.schedule(9s * static_cast<int>(i + 1), pty.master(), text.substr(i, 1));
    std::string line;
    ReadReplyLine(port, line);
    EXPECT_EQ(line, "200 OK");
    EXPECT_GE(clock.elapsed(), 63s);
}

// Only "200" arrives, at 1 s, and then nothing more. The bounds pin the time-out to just over 10 s
// after that last byte, between 11 s and 11.1 s on the virtual clock.
TEST(ReplyLineTimeout, SilenceOverTenSecondsMidLineTimesOut) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::VirtualLinkClock clock;
    clock.schedule(1s, pty.master(), "200");
    std::string line;
    EXPECT_THROW(ReadReplyLine(port, line), CommTimeoutException);
    EXPECT_GT(clock.elapsed(), 11s);
    EXPECT_LT(clock.elapsed(), 11s + 100ms);
}

// A NUL arrives every 2 s, yet the read still times out before 10.1 s. Dropped NULs do not count
// as activity, so the limit keeps running from the start of the read.
TEST(ReplyLineTimeout, NulBytesDoNotRestartTheLimit) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::VirtualLinkClock clock;
    for (int second = 2; second <= 20; second += 2)
        clock.schedule(std::chrono::seconds(second), pty.master(), std::string(1, '\0'));
    std::string line;
    EXPECT_THROW(ReadReplyLine(port, line), CommTimeoutException);
    EXPECT_LT(clock.elapsed(), 10s + 100ms);
}

TEST(ReplyLineAbort, AbortDuringALineRaisesWithinOneAttemptAndTheNextReadWorks) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::writeAll(pty.master(), "partial");
    int pumps = 0;
    {
        // "partial" has no terminator, so the read keeps waiting. The pump counts its calls and
        // asks the port to abort on the 20th call.
        test::PumpScript pump([&] {
            if (++pumps == 20)
                port.RequestAbort();
        });
        std::string line;
        EXPECT_THROW(ReadReplyLine(port, line), CommAbortException);
    }
    // Once the abort has been raised, a new line must read cleanly on the same port, without the
    // earlier "partial" in front of it.
    test::writeAll(pty.master(), "200 OK\r\n");
    std::string line;
    ReadReplyLine(port, line);
    EXPECT_EQ(line, "200 OK") << "the partly read line is dropped";
}

} // namespace
} // namespace pf
