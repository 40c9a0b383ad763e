// The cartsim program as a process: its help, its refusals, and a run on a
// linked pseudo-terminal with seeding and a state file, stopped by SIGTERM.

#include "tests/support/cartsim_rig.h"

#include "tools/cartsim/pty_endpoint.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

// Passed to posix_spawn, so the simulator runs with the test's own environment.
extern char** environ;

namespace cartsim::test {
namespace {

namespace fs = std::filesystem;

// cartsim started with its output in files of `folder`.
class Program {
  public:
    // The binary path goes in front as argv[0]. stdout and stderr go to files in the folder and
    // are truncated on each start, so a later Program in the same folder overwrites an earlier
    // one's output. The argv pointers point into args, which lives until the spawn has returned.
    Program(const TempFolder& folder, std::vector<std::string> args) : m_folder(folder) {
        args.insert(args.begin(), CARTSIM_BINARY);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (folder / "stdout").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, (folder / "stderr").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
    }

    // A process that was never waited for is killed with SIGKILL and reaped, so a failed assertion
    // leaves no simulator running.
    ~Program() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // Polls up to 500 times, 20 ms apart, for about ten seconds. m_pid is cleared in every case,
    // so the destructor never signals this process again. A process that ended through a signal
    // gives -1.
    int wait() {
        int status = 0;
        for (int i = 0; i < 500 && ::waitpid(m_pid, &status, WNOHANG) == 0; ++i) {
            std::this_thread::sleep_for(20ms);
        }
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A simulator that exits cleanly on SIGTERM returns 0 here.
    int stop() {
        ::kill(m_pid, SIGTERM);
        return wait();
    }

    std::string out() const { return text("stdout"); }
    std::string err() const { return text("stderr"); }

  private:
    // Reads the whole file. The files can be read while the process still runs, as the readiness
    // loops below do.
    std::string text(const char* name) const {
        const auto bytes = readBytes(m_folder / name);
        return std::string(bytes.begin(), bytes.end());
    }

    // Only a reference is kept, so the folder must outlive the Program; the tests declare their
    // folders first.
    const TempFolder& m_folder;
    pid_t m_pid = -1;
};

// symlink_status counts a link even while its target is missing. The wait gives up after 250 tries
// of 20 ms, about five seconds.
bool waitForFile(const std::string& path) {
    for (int i = 0; i < 250; ++i) {
        std::error_code ignored;
        if (fs::exists(fs::symlink_status(path, ignored))) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

TEST(Program, HelpNamesEveryFlagAndVersionItsNumber) {
    TempFolder folder;
    Program help(folder, {"--help"});
    EXPECT_EQ(help.wait(), 0);
    for (const char* flag : {"--link",
                             "--device",
                             "--baud",
                             "--rom0-blocks",
                             "--ram0-blocks",
                             "--seed-rom0",
                             "--seed-ram0",
                             "--state",
                             "--recv-system",
                             "--send-system",
                             "--silent-after",
                             "--silent-before-final",
                             "--cancel-at-block",
                             "--nak-block",
                             "--corrupt-block",
                             "--close-at-block",
                             "--silent-at-block",
                             "--after-reply",
                             "--can-before-reply",
                             "--cr-in-line",
                             "--echo-always",
                             "--pause",
                             "--help",
                             "--version"}) {
        // Each flag must appear in the help text with two spaces before it.
        EXPECT_NE(help.out().find(std::string("  ") + flag), std::string::npos) << flag;
    }
    Program version(folder, {"--version"});
    EXPECT_EQ(version.wait(), 0);
    EXPECT_EQ(version.out(), "cartsim 1.0\n");
}

TEST(Program, MistakesEndWithExitCodeOneAndAMessage) {
    TempFolder folder;
    // plain is a regular file. It is used both as a link path that must not be replaced and as a
    // device that is not serial. seeds holds one file that is no entry, and that file's path is
    // the expected message.
    std::ofstream(folder / "plain") << "not a link";
    fs::create_directory(folder / "seeds");
    std::ofstream(folder / "seeds/bad.vx") << "no entry";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--nak-block", "x"}, "--nak-block wants a number"},
        {{"--link", folder / "plain"}, "will not replace " + (folder / "plain")},
        {{"--seed-rom0", folder / "seeds"}, folder / "seeds/bad.vx"},
        {{"--seed-ram0", folder / "none"}, "cannot read the folder " + (folder / "none")},
        {{"--send-system", folder / "none.bin"}, "cannot open " + (folder / "none.bin")},
        {{"--device", folder / "plain"}, (folder / "plain") + " is not a serial device"},
    };
    for (const auto& [args, message] : cases) {
        Program program(folder, args);
        // Every mistake must exit with 1, explain itself on stderr and print nothing on stdout.
        EXPECT_EQ(program.wait(), 1) << args[0];
        EXPECT_NE(program.err().find(message), std::string::npos) << program.err();
        EXPECT_EQ(program.out(), "") << args[0];
    }
}

TEST(Program, RunsOnALinkKeepsItsStateAndStopsOnSigterm) {
    TempFolder folder;
    fs::create_directory(folder / "rom0");
    writeFile(folder / "rom0/game.vx", makeEntry("game", "seeded", 500));
    const std::string link = (folder / "cart");
    const std::string state = (folder / "cart.state");
    {
        // /rom0 is seeded from the folder, and the state file keeps the session's changes. 64 ram0
        // blocks must show as 8192 in df, which is 128 per block.
        Program program(folder, {"--link", link, "--seed-rom0", folder / "rom0", "--state", state,
                                 "--ram0-blocks", "64"});
        ASSERT_TRUE(waitForFile(link)) << program.err();
        // The simulator prints the device its link leads to, followed by a newline.
        EXPECT_EQ(program.out(), fs::read_symlink(link).string() + "\n");
        Client client(link);
        client.command("stty -echo");
        client.reply();
        client.command("df");
        const auto df = client.reply();
        ASSERT_EQ(df.size(), 4u);
        // With echo off, df's reply has four lines, and ram0 is on the third.
        EXPECT_TRUE(df[2].starts_with("ram0 ") && df[2].find(" 8192 ") != std::string::npos) << df[2];
        client.command("rename \"/rom0/game\" \"renamed\"");
        EXPECT_EQ(client.reply().back(), "200 OK");
        EXPECT_EQ(program.stop(), 0);
        EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << "the link is removed on exit";
    }
    // This run has no --seed-rom0, so the renamed entry can only come from the state file.
    Program again(folder, {"--link", link, "--state", state});
    ASSERT_TRUE(waitForFile(link)) << again.err();
    Client client(link);
    client.command("ls -l /rom0");
    const auto listing = client.reply();
    ASSERT_EQ(listing.size(), 6u) << "echo, 125, header, one file, closing line, 200";
    EXPECT_TRUE(listing[3].starts_with("renamed ")) << listing[3];
    EXPECT_EQ(again.stop(), 0);
}

// A second simulator on the same --link takes the link over; the first,
// stopped later, leaves it alone, and the second removes it on its exit.
TEST(Program, LeavesALinkThatANewerSimulatorTookOver) {
    TempFolder first, second;
    const std::string link = (first / "cart");
    Program older(first, {"--link", link});
    ASSERT_TRUE(waitForFile(link)) << older.err();
    const std::string olderDevice = fs::read_symlink(link).string();
    Program newer(second, {"--link", link});
    // The newer simulator is ready once it has printed its device, and only then is the link
    // expected to lead there.
    for (int i = 0; i < 250 && newer.out().empty(); ++i) {
        std::this_thread::sleep_for(20ms); // ready when it names its device
    }
    const std::string newerDevice = newer.out().substr(0, newer.out().find('\n'));
    ASSERT_NE(newerDevice, olderDevice);
    ASSERT_EQ(fs::read_symlink(link).string(), newerDevice);
    // Stopping the older simulator must not remove or change the link, since the link no longer
    // leads to its device.
    EXPECT_EQ(older.stop(), 0);
    std::error_code error;
    EXPECT_EQ(fs::read_symlink(link, error).string(), newerDevice) << "the newer simulator's link stays";
    EXPECT_EQ(newer.stop(), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << "removed by the simulator it leads to";
}

TEST(Program, PlaysOnAGivenSerialDevice) {
    TempFolder folder;
    PtyEndpoint cable; // the test holds the far end of a "cable" on the master side
    Program program(folder, {"--device", cable.slavePath(), "--baud", "115200"});
    for (int i = 0; i < 250 && program.out().empty(); ++i) {
        std::this_thread::sleep_for(20ms); // ready when it names the device
    }
    EXPECT_EQ(program.out(), cable.slavePath() + "\n");
    // The shell takes a command ended by CR, and all three bytes must be written.
    const std::string command = "df\r";
    ASSERT_EQ(::write(cable.masterFd(), command.data(), command.size()), 3);
    std::string reply;
    pollfd p{cable.masterFd(), POLLIN, 0};
    // Reads until the final 200 OK line, waiting up to five seconds for each chunk. The reply
    // starts with the echoed command and uses CRLF line ends.
    while (reply.find("200 OK\r\n") == std::string::npos && ::poll(&p, 1, 5000) > 0) {
        char buffer[256];
        const ssize_t got = ::read(cable.masterFd(), buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        reply.append(buffer, static_cast<std::size_t>(got));
    }
    EXPECT_TRUE(reply.starts_with("df\r\nFilesystem")) << reply;
    EXPECT_NE(reply.find("\r\nram0 "), std::string::npos) << reply;
    EXPECT_EQ(program.stop(), 0);
}

} // namespace
} // namespace cartsim::test
