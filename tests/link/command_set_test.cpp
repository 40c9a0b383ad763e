// The thirteen commands: their lines on the wire byte for byte, the
// refusal of arguments that would malform a line, and get/put without a
// transfer announcement.

#include "ferrymate/link/command_set.h"

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/port_names.h"

#include "tests/support/log_recorder.h"
#include "tests/support/pty_pair.h"
#include "tests/support/scripted_peer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace pf {
namespace {

using test::PtyPair;

// A command to run, the exact bytes it must put on the wire, and whether a plain "200 OK" reply is
// expected to raise CommProtocolException.
struct WireCase {
    std::function<void(TCommPort&)> run;
    std::string wire;
    bool raisesNoTransfer = false;
};

TEST(CommandSet, EachCommandSendsItsLine) {
    // The target for CmdGet. The test checks at the end that this file was never created.
    const std::filesystem::path unused = std::filesystem::temp_directory_path() / "pf_link_unused.vx";
    // One list shared by every case that takes one. Its contents are not checked here.
    ReplyList list;
    // The expected lines show the quoting rules. Delete, Rename, SetInfo and Get put their paths
    // in double quotes. List, SetDate and Put send their arguments bare. Defrag and Newfs drop the
    // leading slash, so "/ram0" becomes "ram0". Every line ends in a single CR.
    const WireCase cases[] = {
        {[&](TCommPort& p) { CmdHelo(p); }, "HELO \"Ferrymate version 1.03 beta\"\r"},
        {[&](TCommPort& p) { CmdHelo(p, &list); }, "HELO \"Ferrymate version 1.03 beta\"\r"},
        {[&](TCommPort& p) { CmdSttyEchoOff(p); }, "stty -echo\r"},
        {[&](TCommPort& p) { CmdList(p, "/rom0", &list); }, "ls -l /rom0\r"},
        {[&](TCommPort& p) { CmdList(p, "/ram0", &list); }, "ls -l /ram0\r"},
        {[&](TCommPort& p) { CmdDf(p, &list); }, "df\r"},
        {[&](TCommPort& p) { CmdDefrag(p, "/ram0"); }, "defrag ram0\r"},
        {[&](TCommPort& p) { CmdNewfs(p, "/rom0"); }, "newfs rom0\r"},
        {[&](TCommPort& p) { CmdDelete(p, "/ram0/save"); }, "delete \"/ram0/save\"\r"},
        {[&](TCommPort& p) { CmdDate(p, &list); }, "date\r"},
        {[&](TCommPort& p) { CmdSetDate(p, "2026/12/10 23:59:58"); }, "date 2026/12/10 23:59:58\r"},
        {[&](TCommPort& p) { CmdRename(p, "/rom0/old", "new"); }, "rename \"/rom0/old\" \"new\"\r"},
        {[&](TCommPort& p) { CmdSetInfo(p, "/rom0/a b", "\x83\x65\x83\x58\x83\x67"); },
         "setinfo \"/rom0/a b\" \"\x83\x65\x83\x58\x83\x67\"\r"},
        // A "200 OK" with no transfer is no success for get and put (last, as
        // the link then waits for the line to settle before its next command).
        {[&](TCommPort& p) { CmdGet(p, "/rom0/game", unused); }, "get \"/rom0/game\"\r", true},
        {[&](TCommPort& p) { CmdPut(p, "/rom0", "/any/where/file.bin"); }, "put /rom0\r", true},
    };
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    // Each case gets a fresh peer that answers with one "200 OK". Its finish() returns the lines
    // it received, which must be exactly the one command.
    for (const WireCase& c : cases) {
        test::ScriptedPeer peer(pty.master(), {"200 OK\r\n"});
        if (c.raisesNoTransfer)
            EXPECT_THROW(c.run(port), CommProtocolException) << c.wire;
        else
            c.run(port);
        EXPECT_EQ(peer.finish(), std::vector<std::string>{c.wire});
    }
    EXPECT_FALSE(std::filesystem::exists(unused)) << "a get without announcement must not create the file";
}

// The pty is registered as the device behind COM2, so opening "COM2" reaches it. The peer answers
// stty and then HELO, and HELO's answer carries a banner line before its "200 OK".
TEST(CommandSet, ConnectingOnCom2SendsSttyThenHelo) {
    PtyPair pty;
    ASSERT_TRUE(SetPortDevice("COM2", pty.slavePath()));
    TCommPort port({38400, "COM2"});
    test::ScriptedPeer peer(pty.master(), {"200 OK\r\n", "Pocketforge\r\n200 OK\r\n"});
    CmdSttyEchoOff(port);
    CmdHelo(port);
    EXPECT_EQ(peer.finish(),
              (std::vector<std::string>{"stty -echo\r", "HELO \"Ferrymate version 1.03 beta\"\r"}));
    // Puts the port mapping back so that it does not carry over into later tests.
    ResetPortDevices();
}

TEST(CommandSet, ArgumentsThatWouldMalformTheLineAreRefusedUnsent) {
    // Refused cases include a double quote in either argument, and a CR, LF or NUL; the CR would
    // otherwise start a second command, "newfs rom0". A 500-byte description is refused because it
    // pushes the whole setinfo line past 511 bytes. Backspace, DEL, ESC, tab and other control
    // bytes are refused as well.
    const std::function<void(TCommPort&)> refused[] = {
        [](TCommPort& p) { CmdRename(p, "/rom0/old", "a\"b"); },
        [](TCommPort& p) { CmdRename(p, "/rom0/o\"ld", "new"); },
        [](TCommPort& p) { CmdSetInfo(p, "/rom0/x", "say \"hi\""); },
        [](TCommPort& p) { CmdDelete(p, "/rom0/x\rnewfs rom0"); },
        [](TCommPort& p) { CmdGet(p, "/rom0/x\n", "/tmp/pf_link_never.vx"); },
        [](TCommPort& p) { CmdSetDate(p, std::string("2026\0", 5)); },
        [](TCommPort& p) { CmdSetInfo(p, "/rom0/x", std::string(500, 'd')); },
        // Control bytes the shell would act on or that could end up in a name.
        [](TCommPort& p) { CmdRename(p, "/rom0/abc", "abc\b\b\bxyz"); },
        [](TCommPort& p) { CmdRename(p, "/rom0/abc", "ab\x7F"); },
        [](TCommPort& p) { CmdSetInfo(p, "/rom0/x", "\x1B[2J"); },
        [](TCommPort& p) { CmdSetInfo(p, "/rom0/x", "tab\there"); },
        [](TCommPort& p) { CmdDelete(p, "/rom0/\x15\x18\x04"); },
        [](TCommPort& p) { CmdList(p, "/rom0\x01", nullptr); },
        [](TCommPort& p) { CmdPut(p, "/ram0\x1F", "/tmp/pf_link_never.vx"); },
    };
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::LogRecorder log;
    for (const auto& run : refused)
        EXPECT_THROW(run(port), CmdArgumentException);
    // None of the refusals wrote a byte to the wire or logged a line.
    EXPECT_EQ(test::readQuiet(pty.master()), "");
    EXPECT_TRUE(log.lines.empty());
    // The message tells a double quote apart from a control byte. The two try blocks pin the exact
    // text of each.
    try {
        CmdRename(port, "/rom0/old", "a\"b");
    } catch (const CmdArgumentException& error) {
        EXPECT_STREQ(error.what(), "名前や説明に二重引用符（\"）は使えません。");
    }
    try {
        CmdRename(port, "/rom0/old", "x\by");
    } catch (const CmdArgumentException& error) {
        EXPECT_STREQ(error.what(), "名前や説明に制御文字（改行、タブ、NULなど）は使えません。");
    }
}

} // namespace
} // namespace pf
