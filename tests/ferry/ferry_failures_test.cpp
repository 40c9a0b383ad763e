// ferry's exit codes and error lines: wrong usage, ports that cannot be
// opened, a silent cartridge, refusals, failed transfers and Ctrl-C.

#include "ferrymate/link/comm_port.h"
#include "tests/ferry/ferry_rig.h"
#include "tests/support/entry_maker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace pf::test {
namespace {

// Adds nothing to FerryRig. It groups the exit-code tests that run one command and read its exit
// code and standard error.
class FerryFailures : public FerryRig {};

// One row of FerryUsage. The name becomes the test's suffix through the lambda at the
// instantiation, args is the whole command line, and said need only appear somewhere in standard
// error.
struct UsageCase {
    std::string name;
    std::vector<std::string> args;
    std::string said;
};

// Runs ferry once for each UsageCase row, with no cartridge started.
class FerryUsage : public FerryRig, public ::testing::WithParamInterface<UsageCase> {};

// Wrong usage is told before any port is opened: one line and the hint.
TEST_P(FerryUsage, EndsWithCodeOneAndSaysWhy) {
    // These files exist so that the rows naming them fail for the reason under test (a long name,
    // two names, a bad mode) and not because a file is missing; absent.bin is left unwritten on
    // purpose.
    writeText("plain.bin", "x");
    writeText("other.bin", "y");
    // No cartridge is started here, so exit code 1 and an empty standard output can only come from
    // the checks on the command line.
    const ProcessResult run = ferry(GetParam().args);
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().said), std::string::npos) << run.err;
    // Every wrong usage ends with the same hint line, whatever the first line said.
    EXPECT_NE(run.err.find("Try \"ferry --help\"."), std::string::npos);
    EXPECT_EQ(run.out, "");
}

// Google Test accepts only letters, digits and underscores in a parameter name, which is why each
// row's name uses underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FerryUsage,
    ::testing::Values(
        UsageCase{"no_command", {}, "no command given"},
        UsageCase{"unknown_command", {"format"}, "unknown command \"format\""},
        UsageCase{"unknown_option", {"ls", "--all"}, "unknown option --all"},
        UsageCase{"missing_value", {"ls", "--port"}, "--port needs a value"},
        UsageCase{"baud", {"--baud", "1200", "ls"}, "--baud: 1200"},
        UsageCase{"port", {"--port", "COM9", "ls"}, "--port: \"COM9\""},
        UsageCase{"timeout", {"--timeout", "0", "ls"}, "--timeout: \"0\""},
        UsageCase{"area", {"ls", "rom1"}, "\"rom1\" is not rom0 or ram0"},
        UsageCase{"option_of_other_command", {"ls", "--replace"}, "ls takes no --replace"},
        UsageCase{"extra_operand", {"df", "rom0"}, "df: too many arguments"},
        UsageCase{"get_without_names", {"get"}, "get: name the cartridge files"},
        UsageCase{"name_in_folder", {"get", "/rom0/a/b"}, "is no cartridge name"},
        UsageCase{"missing_folder", {"get", "GAME", "-o", "nowhere"}, "-o nowhere: no such folder"},
        UsageCase{"missing_pc_file", {"put", "absent.bin"}, "put: absent.bin: no such file"},
        UsageCase{"long_name", {"put", "plain.bin", "--name", "SEVENTEEN_BYTES_X"}, "16 Shift-JIS"},
        UsageCase{"name_of_two", {"put", "plain.bin", "other.bin", "--name", "A"}, "--name names one"},
        UsageCase{"mode", {"put", "plain.bin", "--mode", "q"}, "--mode \"q\""},
        UsageCase{"no_shift_jis", {"get", "😀"}, "has no Shift-JIS spelling"}),
    [](const auto& info) { return info.param.name; });

// Both --help and --version succeed. The help text lists the exit codes, and the version line
// starts with the program's name and a space, which is six characters.
TEST_F(FerryFailures, HelpAndVersion) {
    const ProcessResult help = ferry({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Exit codes:"), std::string::npos);
    const ProcessResult version = ferry({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.substr(0, 6), "ferry ");
}

// The path lies in the rig's folder but is never created, so the open fails with ENOENT, whose
// system text is "No such file or directory".
TEST_F(FerryFailures, AMissingDeviceEndsWithCodeTwo) {
    const ProcessResult run = ferry({"--port", path("no-such-tty").string(), "ls"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("通信ポートのオープンに失敗しました。"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("No such file or directory"), std::string::npos);
    // Exactly one newline shows that the message and the system's reason come on a single line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

TEST_F(FerryFailures, APortHeldByAnotherProgramEndsWithCodeTwo) {
    startCartridge();
    // The port stays open in this process for the whole run. Ferry must say the port is busy and
    // name the holder, which is this test binary with its own process id.
    TCommPort holder({38400, m_simulator->device()});
    const ProcessResult run = ferry({"--json", "ls"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("他のプログラムが使用中です"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("ferry_tests (プロセス " + std::to_string(::getpid()) + ")"), std::string::npos);
    // Even when the port cannot be opened, --json still prints a document that carries the exit
    // code.
    EXPECT_EQ(document(run)["exitCode"], 2);
}

TEST_F(FerryFailures, ASilentCartridgeEndsWithCodeThree) {
    cartsim::SimulatorConfig config;
    // The simulator's fault is keyed to the ls command. A --timeout of 0.3 keeps the wait for the
    // missing reply short.
    config.faults.silentBeforeFinal = "ls";
    startCartridge(config);
    const ProcessResult run = ferry({"--timeout", "0.3", "--json", "ls"});
    EXPECT_EQ(run.code, 3);
    EXPECT_NE(run.err.find("ferry: ls /rom0: 通信がタイムアウトしました。"), std::string::npos) << run.err;
    const auto listing = document(run);
    EXPECT_EQ(listing["exitCode"], 3);
    // The listing document still has its free member, null because no reply supplied a value.
    EXPECT_TRUE(listing["free"].is_null());
}

TEST_F(FerryFailures, ARefusalEndsWithCodeFourAndNamesTheReply) {
    cartsim::Cartridge cart(8, 8);
    seed(cart, "rom0", "OLD", 400);
    startCartridge({}, std::move(cart));
    // The 600-byte entry does not fit beside the 400-byte OLD. The put is refused with reply 452,
    // and the line gives the code, its meaning in parentheses and the message.
    writeEntry(path("big.vx").string(), "BIG", "too big", 600);
    const ProcessResult full = ferry({"put", "big.vx"});
    EXPECT_EQ(full.code, 4);
    EXPECT_NE(full.err.find("452 FS FULL (the area is full): ファイルエリアの容量が足りません。"),
              std::string::npos)
        << full.err;

    const ProcessResult missing = ferry({"get", "NOTHERE"});
    EXPECT_EQ(missing.code, 4);
    EXPECT_NE(missing.err.find("ferry: get /rom0/NOTHERE: 450 NOT AVAILABLE (no such file"),
              std::string::npos)
        << missing.err;
    // A refused get leaves no file under the name it asked for.
    EXPECT_FALSE(exists("NOTHERE.vx"));
}

TEST_F(FerryFailures, APutOfAFolderEndsWithCodeFive) {
    startCartridge();
    std::filesystem::create_directory(path("folder"));
    // A PC folder as the operand ends with code 5, the transfer-failure code, not with the usage
    // code 1.
    const ProcessResult run = ferry({"put", "folder"});
    EXPECT_EQ(run.code, 5);
    EXPECT_NE(run.err.find("フォルダの送信はできません。"), std::string::npos) << run.err;
}

// Ferrymate's settings file as a FIFO (it would block a reader forever) or
// a link to /dev/zero (it would never end): said on one line and ignored,
// the run goes on.
TEST_F(FerryFailures, ASettingsFileThatCannotBeReadIsSaidAndIgnored) {
    const std::filesystem::path settings = path("config") / "Orvane" / "Ferrymate.conf";
    std::filesystem::create_directories(settings.parent_path());
    // Both cases run in turn. The remove clears the FIFO before the symlink is made in the same
    // place, and std::filesystem::remove just returns false when nothing is there yet.
    for (const bool fifo : {true, false}) {
        std::filesystem::remove(settings);
        if (fifo)
            ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink("/dev/zero", settings);
        // The ports command succeeds, exit code 0, even though the settings could not be read.
        const ProcessResult run = ferry({"ports"});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.err.find("ferry: 設定ファイルを読めないため、既定の設定を使います: " +
                               settings.string() + " (通常のファイルではありません)"),
                  std::string::npos)
            << run.err;
    }
}

// The cartridge cancels the transfer: nothing under the real name, the
// blocks that came kept beside it, exit code 5.
TEST_F(FerryFailures, AFailedTransferEndsWithCodeFiveAndKeepsThePartialFile) {
    cartsim::SimulatorConfig config;
    // The 2000-byte entry spans far more than four 128-byte XMODEM blocks, so the cancel comes in
    // the middle of the transfer.
    config.faults.xmodem.cancelAt = 4;
    cartsim::Cartridge cart;
    seed(cart, "rom0", "GAME", 2000);
    startCartridge(config, std::move(cart));
    // A PC file already under the target name must survive the failed get unchanged.
    writeText("GAME.vx", "older");
    const ProcessResult run = ferry({"get", "GAME"});
    EXPECT_EQ(run.code, 5);
    EXPECT_NE(run.err.find("XMODEM転送は、Pocketforgeによりキャンセルされました。"), std::string::npos)
        << run.err;
    EXPECT_EQ(readText("GAME.vx"), "older");
    // 3 × 128 = 384 bytes: the three full blocks that arrived before the cancel at the fourth.
    EXPECT_EQ(read("GAME.vx.partial").size(), 3u * 128);
}

// Ctrl-C in a transfer: the transfer is cancelled the XMODEM way, the
// cartridge's reply read to its end, no file put in place, exit code 130.
TEST_F(FerryFailures, CtrlCInATransferEndsWithCode130) {
    cartsim::SimulatorConfig config;
    // 9600 baud slows the 64 KiB transfer enough that it is still running when the signal arrives.
    config.baud = 9600;
    cartsim::Cartridge cart;
    seed(cart, "rom0", "GAME", 64 * 1024);
    startCartridge(config, std::move(cart));
    writeText("GAME.vx", "older");

    // Starts ferry without waiting for it. The --log file is read at the end to check the cancel
    // exchange.
    auto run = startFerry({"--log", "exchange.log", "get", "GAME"});
    // Wait (bounded) for blocks to arrive in GAME.vx.partial, then press
    // Ctrl-C.
    for (int i = 0; i < 3000; ++i) {
        // The error_code overload of file_size reports that the file does not exist yet instead of
        // throwing. The loop polls at most 3000 × 10 ms, about 30 s, until 512 bytes (four blocks)
        // are there, and it signals anyway if that limit runs out.
        std::error_code error;
        const auto size = std::filesystem::file_size(path("GAME.vx.partial"), error);
        if (!error && size >= 512)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    run->signal(SIGINT);
    const ProcessResult result = run->wait();
    // 130 is 128 plus SIGINT's number 2, the shell's code for a run ended by Ctrl-C.
    EXPECT_EQ(result.code, 130) << result.err;
    EXPECT_NE(result.err.find("ユーザにより転送は中断されました。"), std::string::npos) << result.err;
    EXPECT_EQ(readText("GAME.vx"), "older");
    EXPECT_TRUE(exists("GAME.vx.partial"));
    const std::string log = readText("exchange.log");
    // In this order, CRLF-terminated: the cancel, the abort and then the cartridge's final 426
    // reply. This shows the reply was read to its end.
    EXPECT_NE(log.find("(CANCELED)\r\n(ABORTED)\r\n426 TRANSFER ABORTED\r\n"), std::string::npos) << log;
}

} // namespace
} // namespace pf::test
