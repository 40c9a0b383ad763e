// TCommPort on real pseudo-terminals: opening, exclusive use, line settings
// and their restoration, purge, abort flag, idle hook, and a vanished device.

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/command_line.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/link_wake.h"
#include "ferrymate/link/message_pump.h"
#include "ferrymate/link/port_names.h"

#include "tests/support/forked_child.h"
#include "tests/support/log_recorder.h"
#include "tests/support/pty_pair.h"
#include "tests/support/pump_script.h"
#include "tests/support/virtual_link_clock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace pf {
namespace {

using namespace std::chrono_literals;
using test::PtyPair;

CommPortSettings on(const PtyPair& pty, std::uint32_t baud = 38400) {
    return {baud, pty.slavePath()};
}

TEST(CommPortNames, ComNamesMapToDevicesAndPathsPassThrough) {
    ResetPortDevices();
    EXPECT_EQ(ResolvePortName("COM1"), "/dev/ttyUSB0");
    EXPECT_EQ(ResolvePortName("COM3"), "/dev/ttyACM0");
    EXPECT_EQ(ResolvePortName("COM5"), "/dev/ttyS1");
    EXPECT_EQ(ResolvePortName("/dev/pts/7"), "/dev/pts/7");
    EXPECT_EQ(ResolvePortName("COM6"), "COM6");
    EXPECT_TRUE(SetPortDevice("COM2", "/dev/ttyUSB9"));
    EXPECT_EQ(ResolvePortName("COM2"), "/dev/ttyUSB9");
    EXPECT_FALSE(SetPortDevice("com2", "/dev/x"));
    EXPECT_FALSE(SetPortDevice("COM0", "/dev/x"));
    ResetPortDevices();
    EXPECT_EQ(ResolvePortName("COM2"), "/dev/ttyUSB1");
    EXPECT_EQ(DefaultPortDevice(4), "/dev/ttyS0");
}

TEST(CommPortOpen, ComNameOpensTheMappedDevice) {
    PtyPair pty;
    ASSERT_TRUE(SetPortDevice("COM2", pty.slavePath()));
    TCommPort port({9600, "COM2"});
    EXPECT_EQ(port.DevicePath(), pty.slavePath());
    ResetPortDevices();
}

TEST(CommPortOpen, FailuresCarryTheMessageDeviceAndReason) {
    struct Case {
        std::string device;
        std::uint32_t baud;
        PortOpenFailure failure;
        std::string reasonPart;
    };
    PtyPair pty;
    const Case cases[] = {
        {"/nonexistent/ttyUSB0", 38400, PortOpenFailure::Missing, std::strerror(ENOENT)},
        {"", 38400, PortOpenFailure::NoDevice, std::strerror(ENOENT)},
        {"/dev/null", 38400, PortOpenFailure::NotTerminal, "not a terminal"},
        {pty.slavePath(), 12345, PortOpenFailure::Settings, "unsupported baud rate 12345"},
    };
    for (const Case& c : cases) {
        try {
            TCommPort port({c.baud, c.device});
            ADD_FAILURE() << c.device << " opened";
        } catch (const CommOpenException& error) {
            EXPECT_STREQ(error.what(), "can not open comm port!");
            EXPECT_EQ(error.Device(), c.device);
            EXPECT_EQ(error.Failure(), c.failure) << c.device;
            EXPECT_NE(error.Reason().find(c.reasonPart), std::string::npos) << error.Reason();
        }
    }
}

TEST(CommPortOpen, SecondPortOnTheSameDeviceIsRefusedUntilTheFirstCloses) {
    PtyPair pty;
    {
        TCommPort first(on(pty));
        try {
            TCommPort second(on(pty));
            ADD_FAILURE() << "a second port shared the line";
        } catch (const CommOpenException& error) {
            EXPECT_EQ(error.Failure(), PortOpenFailure::Busy) << error.Reason();
        }
    }
    EXPECT_NO_THROW(TCommPort again(on(pty)));
}

// What a port holds read through it, with the link clock bounding the wait.
std::string readThrough(TCommPort& port, std::size_t count) {
    test::VirtualLinkClock clock;
    std::string got;
    for (int tries = 0; tries < 50 && got.size() < count; ++tries)
        if (const int value = port.ReadByte(); value >= 0)
            got.push_back(static_cast<char>(value));
    return got;
}

// Waits (bounded) until `count` bytes written to the master wait on the
// slave: a pseudo-terminal hands them over a moment later.
void waitQueued(const PtyPair& pty, int count) {
    int queued = 0;
    for (int tries = 0; tries < 2000 && queued < count; ++tries) {
        if (::ioctl(pty.slave(), FIONREAD, &queued) != 0 || queued < count)
            std::this_thread::sleep_for(1ms);
    }
}

// Whoever holds the line, through this program's lock or through exclusive
// mode alone, a refused open must leave its queues and settings as they
// were: bytes waiting in both directions still arrive and the speed stays.
TEST(CommPortOpen, RefusedOpenLeavesTheHoldersQueuesAndSettingsAlone) {
    PtyPair pty;
    TCommPort first(on(pty, 9600));
    test::writeAll(pty.master(), "waiting in");
    ASSERT_EQ(first.WriteBytes("waiting out", 11), 11);
    try {
        TCommPort second(on(pty, 38400));
        ADD_FAILURE() << "a second port shared the line";
    } catch (const CommOpenException& error) {
        EXPECT_EQ(error.Failure(), PortOpenFailure::Busy) << error.Reason();
    }
    EXPECT_EQ(readThrough(first, 10), "waiting in");
    EXPECT_EQ(test::readExactly(pty.master(), 11), "waiting out");
    termios line{};
    ASSERT_EQ(::tcgetattr(pty.slave(), &line), 0);
    EXPECT_EQ(::cfgetospeed(&line), static_cast<speed_t>(B9600));
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO), 0u) << "the holder's raw mode was undone";
}

// Another program that holds the line in exclusive mode without the lock
// (root gets past exclusive mode, so the port must ask for it) is still
// using it: busy, and left alone. Once that program is gone (killed, it never
// cleared the mode, which a pseudo-terminal keeps), the mode is stale: the
// port clears it and opens.
TEST(CommPortOpen, ExclusiveModeWithoutTheLockIsBusyWhileItsHolderLivesThenCleared) {
    PtyPair pty;
    termios raw{};
    ASSERT_EQ(::tcgetattr(pty.slave(), &raw), 0);
    ::cfmakeraw(&raw);
    ASSERT_EQ(::tcsetattr(pty.slave(), TCSANOW, &raw), 0);
    const auto exclusive = [&] {
        int held = 0;
        return ::ioctl(pty.slave(), TIOCGEXCL, &held) == 0 && held != 0;
    };
    {
        test::ChildHolding holder([&] {
            ::close(pty.master()); // another program, not the line's far end
            const int fd = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY);
            return fd >= 0 && ::ioctl(fd, TIOCEXCL) == 0;
        });
        ASSERT_TRUE(holder.holding());
        test::writeAll(pty.master(), "theirs");
        try {
            TCommPort port(on(pty));
            ADD_FAILURE() << "opened a line held in exclusive mode";
        } catch (const CommOpenException& error) {
            EXPECT_EQ(error.Failure(), PortOpenFailure::Busy) << error.Reason();
        }
        EXPECT_TRUE(exclusive()) << "the holder's exclusive mode was cleared";
        EXPECT_EQ(test::readExactly(pty.slave(), 6), "theirs");
    }
    ASSERT_TRUE(exclusive()) << "left behind by the program that ended";
    TCommPort port(on(pty));
    EXPECT_EQ(port.WriteBytes("ok", 2), 2);
    EXPECT_EQ(test::readExactly(pty.master(), 2), "ok");
}

TEST(CommPortOpen, AnotherProgramCannotOpenThePortInUse) {
    PtyPair pty;
    TCommPort first(on(pty));
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            TCommPort second(on(pty));
        } catch (const CommOpenException&) {
            ::_exit(0);
        }
        ::_exit(1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other program got the line";
}

TEST(CommPortOpen, LineIsRawEightNOneWhileOpenAndRestoredOnClose) {
    PtyPair pty;
    termios before{};
    ASSERT_EQ(::tcgetattr(pty.slave(), &before), 0);
    {
        TCommPort port(on(pty, 9600));
        termios during{};
        ASSERT_EQ(::tcgetattr(pty.slave(), &during), 0);
        EXPECT_EQ(during.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ(during.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
        EXPECT_EQ(during.c_iflag & (IXON | IXOFF | ICRNL), 0u);
        EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(during.c_oflag & OPOST, 0u);
        EXPECT_EQ(::cfgetospeed(&during), static_cast<speed_t>(B9600));
    }
    termios after{};
    ASSERT_EQ(::tcgetattr(pty.slave(), &after), 0);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(std::memcmp(after.c_cc, before.c_cc, sizeof before.c_cc), 0);
}

// A pseudo-terminal has no serial driver settings: the low-latency request
// finds nothing to change and the port opens all the same.
TEST(CommPortOpen, LowLatencyRequestIsToleratedOnAPseudoTerminal) {
    PtyPair pty;
    TCommPort port(on(pty));
    EXPECT_EQ(port.LowLatency(), LowLatencyMode::Outcome::NotOffered);
    EXPECT_EQ(port.WriteBytes("ok", 2), 2);
    EXPECT_EQ(test::readExactly(pty.master(), 2), "ok");
}

TEST(CommPortRead, BytesArriveInOrderAndPurgeDiscardsTheUnread) {
    PtyPair pty;
    TCommPort port(on(pty));
    test::writeAll(pty.master(), "AB");
    std::string got;
    for (int tries = 0; tries < 200 && got.size() < 2; ++tries)
        if (const int value = port.ReadByte(); value >= 0)
            got.push_back(static_cast<char>(value));
    EXPECT_EQ(got, "AB");

    test::writeAll(pty.master(), "stale");
    ASSERT_TRUE(port.HasByte()); // one byte taken into the port, the rest queued
    port.Purge();
    EXPECT_EQ(port.ReadByte(), -1);
}

TEST(CommPortRead, WriteReachesThePeer) {
    PtyPair pty;
    TCommPort port(on(pty));
    EXPECT_EQ(port.WriteBytes("\x01\x00\xff", 3), 3);
    EXPECT_EQ(test::readExactly(pty.master(), 3), std::string("\x01\x00\xff", 3));
}

TEST(CommPortRead, AbortRaisesOnceAndTheNextReadProceeds) {
    PtyPair pty;
    TCommPort port(on(pty));
    test::writeAll(pty.master(), "x");
    port.RequestAbort();
    EXPECT_THROW(port.ReadByte(), CommAbortException);
    int value = -1;
    for (int tries = 0; tries < 200 && value < 0; ++tries)
        value = port.ReadByte();
    EXPECT_EQ(value, 'x');
}

// A wait runs the pump at its pace, the idle hook right after it, and
// sleeps in between: one wait a turn, not a poll every few milliseconds.
TEST(CommPortWait, AWaitPumpsAtItsPaceThenCallsTheIdleHook) {
    struct Counter final : CommIdle {
        void Idle() override { order += 'i'; }
        std::string order;
    } idle;
    PtyPair pty;
    TCommPort port(on(pty));
    test::PumpScript pump([&] { idle.order += 'p'; });
    port.SetIdle(&idle);
    test::VirtualLinkClock clock;
    EXPECT_EQ(port.ReadByte(clock.now() + 200ms), -1);
    EXPECT_EQ(idle.order, "pipipipipipi") << "at 0, 40, 80, 120, 160 and 200 ms";
    EXPECT_EQ(clock.readAttempts(), 5);
    port.SetIdle(nullptr);
    idle.order.clear();
    EXPECT_EQ(port.ReadByte(clock.now() + 80ms), -1);
    EXPECT_EQ(idle.order, "pp");
}

// A receiver's sleep for a block (35 ms at 38400 baud) is a little shorter
// than the pump's interval: the pump runs before each sleep, at least half
// an interval after its last run, instead of breaking a sleep in two.
TEST(CommPortWait, APumpDueWithinASleepRunsBeforeIt) {
    PtyPair pty;
    TCommPort port(on(pty));
    test::VirtualLinkClock clock;
    std::vector<LinkClock::Duration> runs;
    test::PumpScript pump([&] { runs.push_back(clock.elapsed()); });
    for (int block = 0; block < 6; ++block)
        EXPECT_FALSE(port.SleepUntil(clock.wireNow() + 35ms, 1)) << "no byte comes";
    EXPECT_EQ(clock.elapsed(), 210ms);
    const std::vector<LinkClock::Duration> expected{0ms, 35ms, 70ms, 105ms, 140ms, 175ms};
    EXPECT_EQ(runs, expected);
}

// Without a pump that needs turns (the command line's), a wait is one sleep
// up to its deadline, however long.
TEST(CommPortWait, WithoutAPumpAWaitSleepsToItsDeadlineInOneTurn) {
    PtyPair pty;
    TCommPort port(on(pty));
    test::VirtualLinkClock clock;
    EXPECT_EQ(port.ReadByte(clock.now() + 60s), -1);
    EXPECT_EQ(clock.readAttempts(), 1);
    EXPECT_EQ(clock.elapsed(), 60s);
    clock.schedule(clock.elapsed() + 7s, pty.master(), "x");
    EXPECT_EQ(port.ReadByte(clock.now() + 60s), 'x') << "a byte ends the wait when it comes";
    EXPECT_EQ(clock.elapsed(), 67s);
}

// A signal handler wakes the link: the wait runs the pump at once (which acts
// on the signal), however far its deadline; with the real clock.
TEST(CommPortWait, AWakeEndsTheSleepAndRunsThePumpAtOnce) {
    PtyPair pty;
    TCommPort port(on(pty));
    (void)LinkWakeDescriptor();
    (void)TakeLinkWake();
    int pumps = 0;
    test::PumpScript pump(
        [&] {
            ++pumps;
            port.RequestAbort();
        },
        kPumpOnWake);
    std::thread waker([] {
        std::this_thread::sleep_for(50ms);
        WakeLink();
    });
    EXPECT_THROW(port.ReadByte(CurrentLinkClock().now() + 600s), CommAbortException);
    waker.join();
    EXPECT_EQ(pumps, 1) << "only the wake ran it";
}

// The bytes of a block come a few at a time (a tty hands them over every
// couple of milliseconds); a reader that knows they are coming sleeps for
// their wire time and takes them in one read instead of waking for each few.
TEST(CommPortWait, ABlockIsReadWithOneTimedWaitNotChunkByChunk) {
    PtyPair pty;
    TCommPort port(on(pty, 38400));
    test::VirtualLinkClock clock(1); // real time: the bytes come as the port sleeps
    std::string block;
    for (int i = 0; i < 131; ++i)
        block.push_back(static_cast<char>(i * 3));
    for (std::size_t at = 0; at < block.size(); at += 7)
        clock.schedule(std::chrono::milliseconds(2 * (at / 7)), pty.master(), block.substr(at, 7));
    std::array<std::uint8_t, 131> got{};
    port.AwaitWireTime(got.size());
    EXPECT_EQ(port.ReadBytes(got, 10s), got.size());
    EXPECT_EQ(std::string(got.begin(), got.end()), block);
    EXPECT_LE(clock.readAttempts(), 5) << "not one a chunk (19)";
}

TEST(CommPortWait, ABlockCutShortEndsAfterTheSilenceWithWhatCame) {
    PtyPair pty;
    TCommPort port(on(pty));
    test::VirtualLinkClock clock;
    clock.schedule(1s, pty.master(), "abc");
    std::array<std::uint8_t, 10> got{};
    EXPECT_EQ(port.ReadBytes(got, 10s), 3u);
    EXPECT_GE(clock.elapsed(), 11s);
    EXPECT_LT(clock.elapsed(), 11s + 100ms);
}

// What a peer asked for before the port opened can be kept: an XMODEM
// receiver's NAK survives the opening of a port for a send.
TEST(CommPortOpen, WaitingInputIsPurgedOrKeptFromItsLastRequest) {
    PtyPair pty;
    termios raw{};
    ASSERT_EQ(::tcgetattr(pty.slave(), &raw), 0);
    ::cfmakeraw(&raw);
    ASSERT_EQ(::tcsetattr(pty.slave(), TCSANOW, &raw), 0); // bytes count as queued at once
    test::writeAll(pty.master(), "stale");
    waitQueued(pty, 5);
    {
        TCommPort port(on(pty));
        EXPECT_EQ(readThrough(port, 1), "");
    }
    test::writeAll(pty.master(), "x\x15y\x15"
                                 "C");
    waitQueued(pty, 5);
    TCommPort port(on(pty), WaitingInput::Keep);
    port.KeepInputFrom(0x15);
    EXPECT_EQ(readThrough(port, 2), "\x15"
                                    "C");
    test::writeAll(pty.master(), "no request");
    waitQueued(pty, 10);
    port.KeepInputFrom(0x15);
    EXPECT_EQ(readThrough(port, 1), "") << "nothing kept without a request";
}

// The last bytes written (a give-up CAN CAN, a final ACK) reach the peer
// although the port is purged or closed right after: output is drained, not
// flushed (a flush of a pseudo-terminal's output drops what its peer has not
// read yet).
TEST(CommPortClose, LastBytesWrittenReachThePeerThroughPurgeAndClose) {
    PtyPair pty;
    {
        TCommPort port(on(pty));
        ASSERT_EQ(port.WriteBytes("\x18\x18", 2), 2);
        port.Purge();
        ASSERT_EQ(port.WriteBytes("\x06", 1), 1);
    }
    EXPECT_EQ(test::readQuiet(pty.master()), "\x18\x18\x06");
}

TEST(CommPortRead, CancelPressedDuringTheWaitIsSeenAtTheNextRead) {
    PtyPair pty;
    TCommPort port(on(pty));
    test::PumpScript pump([&] { port.RequestAbort(); });
    EXPECT_THROW(port.ReadByte(), CommAbortException);
}

// An unplugged adapter (here, the pseudo-terminal's other end closed) ends
// the wait at once, whatever its deadline, with the line-lost error; so does
// every later read, and a write fails at once.
TEST(CommPortFault, HungUpDeviceEndsEveryWaitAtOnce) {
    PtyPair pty;
    TCommPort port(on(pty));
    {
        test::VirtualLinkClock clock;
        EXPECT_EQ(port.ReadByte(), -1);
        EXPECT_FALSE(port.Vanished()) << "a quiet device is still there";
    }
    pty.hangUp();
    test::VirtualLinkClock clock;
    EXPECT_THROW(port.ReadByte(clock.now() + 110s), CommLineLostException);
    EXPECT_TRUE(port.Vanished());
    std::string line;
    EXPECT_THROW(ReadReplyLine(port, line), CommLineLostException);
    std::array<std::uint8_t, 4> block{};
    EXPECT_THROW(port.ReadBytes(block, 10s), CommLineLostException);
    EXPECT_LT(clock.elapsed(), 1s);
    EXPECT_LE(clock.readAttempts(), 3);
    EXPECT_EQ(port.WriteBytes("x", 1), 0) << "a write to the vanished device fails at once";
    EXPECT_STREQ(CommLineLostException().what(),
                 "通信ポートの回線が切れました。アダプタが抜かれたか、相手側が回線を閉じました。"
                 "差し直してから接続し直してください。");
}

} // namespace
} // namespace pf
