// The pieces of ferry's library that decide without a cartridge: the
// command line, names, modes, exit codes, and the texts it prints.

#include "ferrymate/cli/cartridge_name.h"
#include "ferrymate/cli/console_host.h"
#include "ferrymate/cli/failure_outcome.h"
#include "ferrymate/cli/ferry_options.h"
#include "ferrymate/cli/json_text.h"
#include "ferrymate/cli/send_overrides.h"
#include "ferrymate/cli/table_text.h"
#include "ferrymate/cli/terminal_progress.h"
#include "ferrymate/cli/usage_error.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/listing/dir_not_found.h"
#include "ferrymate/operations/create_proc_exception.h"
#include "ferrymate/operations/reply_format_error.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace pf::ferry {
namespace {

TEST(FerryOptions, TakesOptionsAnywhereAndKeepsCommandOptionsForTheCommand) {
    // Options may come before or after the command and its operands. "com2" comes back as "COM2"
    // and "ram0/" as "/ram0", and the argument after "--" is taken as an operand even though it
    // starts with dashes.
    const Invocation invocation = ParseCommandLine({"put", "--port=com2", "a.bin", "--baud", "9600",
                                                    "--replace", "--area", "ram0/", "--", "--odd-name"});
    EXPECT_EQ(invocation.command, "put");
    EXPECT_EQ(invocation.operands, (std::vector<std::string>{"a.bin", "--odd-name"}));
    EXPECT_EQ(invocation.global.port, "COM2");
    EXPECT_EQ(invocation.global.baud, 9600u);
    EXPECT_EQ(invocation.global.area, "/ram0");
    EXPECT_TRUE(invocation.options.contains("--replace"));
    // A device path is kept exactly as given, with no case change.
    EXPECT_EQ(ParseCommandLine({"--port", "/dev/ttyACM1", "ls"}).global.port, "/dev/ttyACM1");
    EXPECT_DOUBLE_EQ(ParseCommandLine({"--timeout", "0.5", "ls"}).global.timeoutSeconds, 0.5);
    // --json takes no value, and "5s" is rejected because the timeout must be a plain number.
    EXPECT_THROW(ParseCommandLine({"--json=yes", "ls"}), UsageError);
    EXPECT_THROW(ParseCommandLine({"--timeout", "5s", "ls"}), UsageError);
}

TEST(FerryNames, AreasAndBareNames) {
    // A bare name takes the default area passed in, and a full path overrides it.
    EXPECT_EQ(ParseCartridgeName("GAME", "/ram0"), (CartridgeName{"/ram0", "GAME"}));
    EXPECT_EQ(ParseCartridgeName("/rom0/GAME", "/ram0"), (CartridgeName{"/rom0", "GAME"}));
    // The Japanese name must come back as its Shift-JIS bytes.
    EXPECT_EQ(ParseCartridgeName("ゲーム", "/rom0").name, "\x83\x51\x81\x5B\x83\x80");
    // Rejected: an empty string, an area with no name or no slash, an unknown area, a nested path
    // and a path with no area.
    for (const char* bad : {"", "/rom0/", "/rom0", "/rom1/GAME", "/rom0/a/b", "a/b"})
        EXPECT_THROW(ParseCartridgeName(bad, "/rom0"), UsageError) << bad;
}

TEST(FerryModes, NumbersAndLetters) {
    // The number, the letter form "wr" and "xwr---" with dashes all parse. "xwrmsi" gives 63,
    // while "64", an unknown letter and an empty string give nullopt.
    EXPECT_EQ(ParseMode("6"), 6);
    EXPECT_EQ(ParseMode("wr"), 6);
    EXPECT_EQ(ParseMode("xwr---"), 7);
    EXPECT_EQ(ParseMode("xwrmsi"), 63);
    EXPECT_EQ(ParseMode("64"), std::nullopt);
    EXPECT_EQ(ParseMode("d"), std::nullopt);
    EXPECT_EQ(ParseMode(""), std::nullopt);
}

TEST(FerryOutcome, ExitCodeByClass) {
    // ExitCodeFor chooses by the exception's class. ReplyMeaning gives the meaning text for 452
    // and an empty string for 200.
    EXPECT_EQ(ExitCodeFor(CommOpenException("/dev/x", PortOpenFailure::Busy, "busy", "lock")),
              ExitCode::PortOpen);
    EXPECT_EQ(ExitCodeFor(CommTimeoutException()), ExitCode::Silent);
    EXPECT_EQ(ExitCodeFor(CommXModemTimeout()), ExitCode::Silent);
    EXPECT_EQ(ExitCodeFor(CommOutOfStepException()), ExitCode::Silent);
    EXPECT_EQ(ExitCodeFor(std::runtime_error("disk")), ExitCode::TransferFailed);
    EXPECT_EQ(ExitCodeFor(CmdNotAvailableException()), ExitCode::Refused);
    EXPECT_EQ(ExitCodeFor(CmdFileSystemException()), ExitCode::Refused);
    EXPECT_EQ(ExitCodeFor(CmdArgumentException("quote")), ExitCode::Usage);
    EXPECT_EQ(ExitCodeFor(XCANReceived()), ExitCode::TransferFailed);
    EXPECT_EQ(ExitCodeFor(XRetryOver()), ExitCode::TransferFailed);
    EXPECT_EQ(ExitCodeFor(CommAbortException()), ExitCode::Interrupted);
    EXPECT_EQ(ReplyMeaning("452 FS FULL"), "the area is full");
    EXPECT_EQ(ReplyMeaning("200 OK"), "");
}

// Every class of the tree gets its --json kind and its exit code from one
// row, so a script that branches on the kind and one that branches on the
// exit code decide alike.
TEST(FerryOutcome, KindAndExitCodeAgreeForEveryClass) {
    // File and Transfer share one exit code, so the exit code alone cannot tell these two kinds
    // apart.
    const std::map<ErrorKind, ExitCode> codeOfKind{
        {ErrorKind::Usage, ExitCode::Usage},
        {ErrorKind::Port, ExitCode::PortOpen},
        {ErrorKind::Timeout, ExitCode::Silent},
        {ErrorKind::Refused, ExitCode::Refused},
        {ErrorKind::Transfer, ExitCode::TransferFailed},
        {ErrorKind::File, ExitCode::TransferFailed},
        {ErrorKind::Interrupted, ExitCode::Interrupted},
    };
    struct Case {
        const char* name;
        // shared_ptr to const std::exception lets objects of many classes sit in one array. Each
        // is passed as a base reference, so the classification must use the dynamic type.
        std::shared_ptr<const std::exception> error;
        ErrorKind kind;
    };
    const Case cases[] = {
        {"CommOpen", std::make_shared<CommOpenException>("/dev/x", PortOpenFailure::Busy, "busy", "lock"),
         ErrorKind::Port},
        {"CommTimeout", std::make_shared<CommTimeoutException>(), ErrorKind::Timeout},
        {"CommXModemTimeout", std::make_shared<CommXModemTimeout>(), ErrorKind::Timeout},
        {"CommOutOfStep", std::make_shared<CommOutOfStepException>(), ErrorKind::Timeout},
        {"CommLineLost", std::make_shared<CommLineLostException>(), ErrorKind::Timeout},
        {"CmdArgument", std::make_shared<CmdArgumentException>("quote"), ErrorKind::Usage},
        {"CmdNotImplemented", std::make_shared<CmdNotImplementedException>(), ErrorKind::Refused},
        {"CmdNotAvailable", std::make_shared<CmdNotAvailableException>(), ErrorKind::Refused},
        {"CmdLocalError", std::make_shared<CmdLocalErrorException>(), ErrorKind::Refused},
        {"CmdFileSystem", std::make_shared<CmdFileSystemException>(), ErrorKind::Refused},
        {"CommAbort", std::make_shared<CommAbortException>(), ErrorKind::Interrupted},
        {"XUserBreak", std::make_shared<XUserBreak>(), ErrorKind::Transfer},
        {"XRetryOver", std::make_shared<XRetryOver>(), ErrorKind::Transfer},
        {"XCANReceived", std::make_shared<XCANReceived>(), ErrorKind::Transfer},
        {"XDataRejected", std::make_shared<XDataRejected>("short"), ErrorKind::Transfer},
        {"CommProtocol", std::make_shared<CommProtocolException>("no transfer"), ErrorKind::Transfer},
        {"ReplyFormatError", std::make_shared<ReplyFormatError>("no date"), ErrorKind::Transfer},
        {"XFileOpenError", std::make_shared<XFileOpenError>("a.vx"), ErrorKind::File},
        {"CreateProc", std::make_shared<CreateProcException>("hdrgen"), ErrorKind::File},
        {"EDirNotFound", std::make_shared<EDirNotFound>(), ErrorKind::File},
        {"runtime_error", std::make_shared<std::runtime_error>("disk"), ErrorKind::Transfer},
    };
    for (const Case& c : cases) {
        // Comparing names rather than enum values makes a mismatch print readable kind names.
        EXPECT_EQ(ErrorKindName(ErrorKindFor(*c.error)), ErrorKindName(c.kind)) << c.name;
        // at() throws std::out_of_range, and so fails the test, if ErrorKindFor returns a kind
        // missing from the map.
        EXPECT_EQ(ExitCodeFor(*c.error), codeOfKind.at(ErrorKindFor(*c.error))) << c.name;
    }
}

TEST(FerryTexts, OneLineTablesAndJson) {
    // Runs of CR and LF become a single space and trailing line ends are dropped: "a\r\n\r\nb -
    // c\n" gives "a b - c".
    EXPECT_EQ(OneLine("a\r\n\r\nb - c\n"), "a b - c");
    // Each of the three kana counts two columns and each ASCII letter one: 3 × 2 + 2 = 8.
    EXPECT_EQ(DisplayWidth("ゲームab"), 8);
    // The first column is as wide as its widest cell, ゲーム at 6 columns. Columns are split by two
    // spaces, and the second is right-aligned in 4 columns, so "5" gets three spaces of padding
    // plus the two-space split.
    EXPECT_EQ(FormatTable({{"NAME", "SIZE"}, {"ゲーム", "5"}}, {false, true}),
              "NAME    SIZE\nゲーム     5\n");
    EXPECT_EQ(JsonString("a\"b\\\n"), "\"a\\\"b\\\\\\u000a\"");
    // JsonObject and JsonArray take values already written as JSON, which is why "1" appears
    // unquoted.
    EXPECT_EQ(JsonObject({{"a", "1"}, {"b", JsonArray({"2", "3"})}}), "{\"a\":1,\"b\":[2,3]}");
}

TEST(FerryProgress, LineShowsBytesSpeedAndTimeLeft) {
    TransferProgress progress;
    progress.blocks = 8;
    progress.maximum = 16;
    progress.totalBytes = 2048;
    // 8 of 16 blocks is 50%. Half of 2048 bytes is 1.0 KB, with 1024 bytes to a KB, and it took
    // 1000 ms, so the speed is 1.0 KB/s. The remaining 1.0 KB then takes 0:01. With width 80, the
    // line may use at most 79 columns.
    const std::string line = ProgressLine("/rom0/GAME", progress, std::chrono::milliseconds(1000), 80);
    EXPECT_NE(line.find("/rom0/GAME ["), std::string::npos) << line;
    EXPECT_NE(line.find(" 50% 1.0 KB/2.0 KB 1.0 KB/s 0:01 left"), std::string::npos) << line;
    EXPECT_LE(DisplayWidth(line), 79);
}

} // namespace
} // namespace pf::ferry
