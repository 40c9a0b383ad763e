// The operating-system upgrade and backup against the simulator's monitor
// mode on a pseudo-terminal: the bytes on both sides, what the user is asked
// and shown, the port held only for the transfer, and the files a failed
// backup leaves.

#include "ferrymate/link/command_activity.h"
#include "ferrymate/link/data_module.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/port_names.h"
#include "ferrymate/operations/connection.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/os_transfer_operation.h"
#include "ferrymate/operations/progress_sink.h"
#include "ferrymate/platform/system_reason.h"
#include "tests/support/cartsim_rig.h"
#include "tests/support/file_contents.h"
#include "tests/support/process_runner.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_link_clock.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

namespace pf {
namespace {

using namespace messages;
using cartsim::MonitorMode;
namespace fs = std::filesystem;

// TOSProgressFrm as a recorder: the count it showed, whether the port was
// held (and how) while blocks went, and a Cancel at an exact block.
class OsProgress final : public ProgressSink {
  public:
    // Keeps a reference to the connection, which must outlive this recorder; update reads it at
    // each block.
    explicit OsProgress(const Connection& connection) : m_connection(connection) {}
    void show() override { ++shows; }
    // Each new file resets the count, so the count left afterwards is that of the last file.
    void startFile(std::string_view, int) override { count = 0; }
    void update(const TransferProgress& progress) override {
        count = progress.blocks;
        // Records the port's settings only while the connection is open at this block; otherwise
        // it is cleared to nullopt.
        heldWith = m_connection.connected() ? std::optional(m_connection.settings()) : std::nullopt;
        // The cancel is requested before onBlock runs, and only at exactly that block number.
        if (cancelAtBlock && progress.blocks == *cancelAtBlock)
            cancel();
        if (onBlock)
            onBlock(progress.blocks);
    }
    void close() override { ++closes; }

    std::function<void(int block)> onBlock;
    std::optional<int> count;
    std::optional<CommPortSettings> heldWith;
    std::optional<int> cancelAtBlock;
    int shows = 0;
    int closes = 0;

  private:
    const Connection& m_connection;
};

// The window's side of the transfer (its dialogs, the serial settings, the
// progress and the status bar) as a host; the prompt and the protocol log
// are those of `host`.
class ScriptedOsUi final : public OperationHost {
  public:
    ScriptedOsUi(const Connection& connection, test::ScriptedHost& host)
        : progress(connection), m_host(host) {}
    // Records which kind asked for the dialog and returns the scripted image path as the choice.
    std::optional<fs::path> chooseImage(OsTransfer kind) override {
        dialogs.push_back(kind);
        return image;
    }
    void setWindowEnabled(bool enabled) override { enabledChanges.push_back(enabled); }
    CommPortSettings serialSettings() override { return settings; }
    ProgressSink& osProgress() override { return progress; }
    void showStatus(std::string_view text) override { statuses.emplace_back(text); }
    CommandActivity* commandActivity() override { return activity; }
    // A fixed path, so a port-error message can be checked for it.
    fs::path portSettingsFile() override { return "/home/u/.config/Orvane/Ferrymate.conf"; }
    // These forward to the ScriptedHost, so the prompt's questions and messages and the protocol
    // log are recorded there.
    void designateLog() override { m_host.designateLog(); }
    void refreshPane(Pane pane) override { m_host.refreshPane(pane); }
    Prompt& prompt() override { return m_host.prompt(); }
    ProgressSink& fileProgress() override { return m_host.fileProgress(); }
    SendInfo& sendFields() override { return m_host.sendFields(); }
    bool askSendInfo(SendInfo& fields) override { return m_host.askSendInfo(fields); }

    // Null unless a test sets one, which is the only way the close-during-transfer test reaches
    // the operation.
    CommandActivity* activity = nullptr;
    std::optional<fs::path> image;
    CommPortSettings settings;
    OsProgress progress;
    std::vector<OsTransfer> dialogs;
    std::vector<std::string> statuses;
    std::vector<bool> enabledChanges;

  private:
    test::ScriptedHost& m_host;
};

// Byte i is (7i + i/256) mod 256, e.g. i=1 gives 7 and i=256 gives 1793 mod 256 = 1, so the
// 256-byte runs differ and a misplaced block changes the result.
std::string pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

std::string padded(std::string bytes) {
    // Rounds up to whole 128-byte blocks with 0x1A: 1000 bytes become 1024 (eight blocks), 3000
    // become 3072 (24 blocks), as the transferred images are compared.
    bytes.resize((bytes.size() + 127) / 128 * 128, '\x1A');
    return bytes;
}

cartsim::XmodemFaults cartridgeCancelAt(unsigned block) {
    cartsim::XmodemFaults faults;
    faults.cancelAt = block;
    return faults;
}

// The simulator in monitor mode on `cartFile`, a PC folder, and the
// operation's host and window side, with the port pointed at the line.
class OsTransferTest : public ::testing::Test {
  protected:
    // Replacing `rig` destroys any earlier simulator, so the failed-backup loop can start a fresh
    // one per case; the port settings follow the new device.
    void startMonitor(MonitorMode mode, cartsim::XmodemFaults faults = {}) {
        cartsim::SimulatorConfig config;
        config.timing = cartsim::test::quickTiming();
        config.faults.xmodem = faults;
        config.monitor = cartsim::MonitorSettings{mode, cartFile, cartsim::kDefaultImageLimit};
        rig = std::make_unique<cartsim::test::Rig>(std::move(config));
        ui.settings.portName = rig->device();
        host.designateLog();
    }

    OsTransferResult run(OsTransfer kind, bool yes = true) {
        // Scripts the one answer to the confirmation question; false is the "No" path.
        host.scriptedPrompt.answers = {yes};
        return TransferOs(kind, connection, ui);
    }

    // Nothing of the transfer began: no port, no progress, the window left alone.
    void expectNothingOpened() {
        EXPECT_FALSE(connection.connected());
        EXPECT_EQ(ui.progress.shows, 0);
        EXPECT_TRUE(ui.enabledChanges.empty());
    }

    // The command ended as every command must: not connected, window back,
    // progress closed, nothing in the protocol log.
    void expectLeftClean() {
        EXPECT_FALSE(connection.connected());
        EXPECT_EQ(ui.enabledChanges, (std::vector<bool>{false, true}));
        EXPECT_EQ(ui.progress.shows, 1);
        EXPECT_EQ(ui.progress.closes, 1);
        EXPECT_TRUE(host.log.empty());
    }

    test::TempFolder folder;
    // Members are built in order: pcFolder from folder, cartFile from pcFolder, and ui last
    // because it holds connection and host.
    std::string pcFolder = folder.path().string();
    std::string cartFile = pcFolder + "/cart-os.bin";
    std::unique_ptr<cartsim::test::Rig> rig;
    Connection connection;
    test::ScriptedHost host;
    ScriptedOsUi ui{connection, host};
};

TEST_F(OsTransferTest, UpgradeSendsTheImageAfterNamingItsSizeAndDigest) {
    const std::string image = pattern(1000);
    test::writeFile(pcFolder + "/velda.bin", image);
    startMonitor(MonitorMode::RecvSystem);
    ui.image = pcFolder + "/velda.bin";

    const OsTransferResult result = run(OsTransfer::Upgrade);

    // The 1000-byte image goes as eight blocks, so progress ends at 8 and the cartridge holds the
    // padded 1024 bytes.
    EXPECT_TRUE(result.transferred);
    // The simulator is stopped before its file is read, so the image is read only after it has
    // finished writing.
    rig->stop();
    EXPECT_EQ(test::readFile(cartFile), padded(image));
    ASSERT_EQ(host.scriptedPrompt.questions.size(), 1u);
    const std::string& question = host.scriptedPrompt.questions[0];
    EXPECT_TRUE(
        question.starts_with("Pocketforgeをモニタモードで立ち上げて\r\nRecv System しておいてください。"));
    EXPECT_TRUE(question.ends_with("OSをアップグレードします。よろしいですか？"));
    EXPECT_NE(question.find("velda.bin"), std::string::npos);
    // The question gives the size with digit grouping and the full SHA-256 that the result
    // reports.
    EXPECT_NE(question.find("1,000 バイト"), std::string::npos);
    ASSERT_TRUE(result.digest);
    EXPECT_NE(question.find(result.digest->sha256), std::string::npos);
    EXPECT_TRUE(host.scriptedPrompt.messages.empty());
    EXPECT_EQ(ui.progress.count, 8);
    EXPECT_EQ(ui.statuses,
              std::vector<std::string>{"velda.bin：1,000 バイト SHA-256 " + result.digest->sha256})
        << "the line of an earlier backup goes";
    expectLeftClean();
}

// "Recv System" asks with a NAK before the port opens and only again much
// later: the upgrade starts on the NAK already waiting instead of waiting
// for the next one (the link's 60 s run in 0.6 s here, the monitor's pause
// between NAKs stays a minute).
TEST_F(OsTransferTest, UpgradeStartsOnTheRequestAlreadyWaiting) {
    const std::string image = pattern(1000);
    test::writeFile(pcFolder + "/velda.bin", image);
    cartsim::SimulatorConfig config;
    config.timing = cartsim::test::quickTiming();
    config.timing.startInterval = std::chrono::minutes(1);
    config.monitor = cartsim::MonitorSettings{MonitorMode::RecvSystem, cartFile, cartsim::kDefaultImageLimit};
    rig = std::make_unique<cartsim::test::Rig>(std::move(config));
    ui.settings.portName = rig->device();
    ui.image = pcFolder + "/velda.bin";
    int waiting = 0;
    // Polls up to 500 times 10 ms for a byte waiting on the client side, so the transfer starts
    // with the monitor's NAK already queued.
    for (int tries = 0; tries < 500 && waiting == 0; ++tries) {
        ASSERT_EQ(::ioctl(rig->client().fd(), FIONREAD, &waiting), 0);
        if (waiting == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(waiting, 1) << "the monitor's first NAK";

    // A hundred times faster, so the link's own wait passes quickly while the monitor's minute
    // between NAKs does not.
    test::VirtualLinkClock clock(100);
    const OsTransferResult result = run(OsTransfer::Upgrade);

    EXPECT_TRUE(result.transferred) << testing::PrintToString(host.scriptedPrompt.messages);
    rig->stop();
    // Compared with == so a failure reports only false, not two kilobyte-long images.
    EXPECT_TRUE(test::readFile(cartFile) == padded(image));
}

TEST_F(OsTransferTest, BackupReplacesTheFileAndWritesAChecksumThatSha256sumAccepts) {
    const std::string image = pattern(3000);
    test::writeFile(cartFile, image);
    test::writeFile(pcFolder + "/backup.bin", "an older backup");
    startMonitor(MonitorMode::SendSystem);
    ui.image = pcFolder + "/backup.bin";

    const OsTransferResult result = run(OsTransfer::Backup);

    EXPECT_TRUE(result.transferred);
    // The older backup is replaced by the padded image, 3000 bytes becoming 3072 in 24 blocks.
    EXPECT_EQ(test::readFile(pcFolder + "/backup.bin"), padded(image));
    EXPECT_EQ(
        host.scriptedPrompt.questions,
        std::vector<std::string>{"Pocketforgeをモニタモードで立ち上げて\r\nSend System しておいてください。"
                                 "\r\n\r\nOSをバックアップします。よろしいですか？"});
    EXPECT_TRUE(host.scriptedPrompt.messages.empty());
    EXPECT_EQ(ui.progress.count, 24);
    expectLeftClean();

    // sha256sum runs in the PC folder, so the checksum file must name backup.bin relative to it.
    const test::ProcessResult check =
        test::runProcess("/usr/bin/sha256sum", {"-c", "backup.bin.sha256"}, pcFolder);
    EXPECT_EQ(check.code, 0) << check.out << check.err;
    EXPECT_EQ(check.out, "backup.bin: OK\n");
    ASSERT_TRUE(result.digest);
    EXPECT_EQ(result.digest->size, 3072u);
    EXPECT_EQ(ui.statuses,
              std::vector<std::string>{"backup.bin：3,072 バイト SHA-256 " + result.digest->sha256});
    // A successful backup leaves no partial file behind.
    EXPECT_FALSE(fs::exists(pcFolder + "/backup.bin.partial"));
}

TEST_F(OsTransferTest, RefusedWhileConnectedWithoutAQuestion) {
    startMonitor(MonitorMode::RecvSystem);
    connection.open(ui.settings);
    for (const OsTransfer kind : {OsTransfer::Upgrade, OsTransfer::Backup}) {
        host.scriptedPrompt.messages.clear();
        // While connected, each kind is refused with one message before any question or dialog,
        // and the connection stays open.
        run(kind);
        EXPECT_EQ(host.scriptedPrompt.messages, std::vector<std::string>{std::string(kNoOsWhileConnected)});
        EXPECT_TRUE(host.scriptedPrompt.questions.empty());
        EXPECT_TRUE(ui.dialogs.empty());
        EXPECT_TRUE(connection.connected());
    }
}

TEST_F(OsTransferTest, NoOrEnterOnTheQuestionOpensNothing) {
    test::writeFile(pcFolder + "/velda.bin", pattern(300));
    startMonitor(MonitorMode::RecvSystem);
    ui.image = pcFolder + "/velda.bin";
    // Enter takes the default button, No: the scripted prompt's answer.
    run(OsTransfer::Upgrade, false);
    run(OsTransfer::Backup, false);
    EXPECT_EQ(host.scriptedPrompt.questions.size(), 2u);
    EXPECT_EQ(ui.dialogs, std::vector<OsTransfer>{OsTransfer::Upgrade}); // the backup asks first
    // With No answered, no checksum file is written either.
    EXPECT_FALSE(fs::exists(pcFolder + "/velda.bin.sha256"));
    expectNothingOpened();
}

TEST_F(OsTransferTest, TheSettingsDialogsPortAndSpeedAreHeldForTheTransfer) {
    test::writeFile(pcFolder + "/velda.bin", pattern(500));
    startMonitor(MonitorMode::RecvSystem);
    // Maps the COM3 name to the simulator's device; ResetPortDevices runs right after the
    // transfer, before any assertion can stop the test, so the mapping does not leak.
    ASSERT_TRUE(SetPortDevice("COM3", rig->device()));
    ui.settings = {9600, "COM3"};
    ui.image = pcFolder + "/velda.bin";

    const OsTransferResult result = run(OsTransfer::Upgrade);
    ResetPortDevices();

    EXPECT_TRUE(result.transferred);
    // heldWith is filled in during a block, so it shows the port name and speed actually open
    // mid-transfer.
    ASSERT_TRUE(ui.progress.heldWith);
    EXPECT_EQ(ui.progress.heldWith->portName, "COM3");
    EXPECT_EQ(ui.progress.heldWith->baudRate, 9600u);
    expectLeftClean();
}

// The error's message, then the device and why, and where COM3's device is
// changed.
TEST_F(OsTransferTest, APortThatCannotBeOpenedIsReportedAndLeavesNothingOpen) {
    test::writeFile(pcFolder + "/velda.bin", pattern(500));
    const std::string device = pcFolder + "/no-such-tty";
    // COM3 points at a device that does not exist, so opening fails with ENOENT.
    SetPortDevice("COM3", device);
    ui.settings.portName = "COM3";
    ui.image = pcFolder + "/velda.bin";

    EXPECT_FALSE(run(OsTransfer::Upgrade).transferred);
    ResetPortDevices();

    ASSERT_EQ(host.scriptedPrompt.messages.size(), 1u);
    const std::string& shown = host.scriptedPrompt.messages[0];
    // The message gives the error, then the port name, its device and the system reason in
    // Japanese followed by strerror's text.
    EXPECT_TRUE(shown.starts_with("can not open comm port!\n\nCOM3 = " + device + ": デバイスがありません (" +
                                  std::strerror(ENOENT) + ")\n"))
        << shown;
    EXPECT_NE(shown.find(ui.portSettingsFile().string() + " の \"COM3=sz:\" の行"), std::string::npos)
        << shown;
    expectLeftClean();
}

TEST_F(OsTransferTest, CancelDuringAnUpgradeStopsTheTransfer) {
    test::writeFile(pcFolder + "/velda.bin", pattern(2000));
    startMonitor(MonitorMode::RecvSystem);
    ui.image = pcFolder + "/velda.bin";
    // The recorder cancels at block 2 of the 2000-byte image's 16.
    ui.progress.cancelAtBlock = 2;

    EXPECT_FALSE(run(OsTransfer::Upgrade).transferred);

    EXPECT_EQ(host.scriptedPrompt.messages, std::vector<std::string>{std::string(kUserBreak)});
    expectLeftClean();
    rig->stop();
    // A cancelled upgrade leaves no image file on the cartridge side.
    EXPECT_FALSE(fs::exists(cartFile));
}

// The window's close box during a transfer: the close waits for the
// transfer to unwind (the port it runs on must not go from under it), the
// transfer stops, and the close is carried out once, afterwards.
TEST_F(OsTransferTest, ACloseDuringATransferWaitsForItToUnwind) {
    test::writeFile(pcFolder + "/velda.bin", pattern(3000));
    startMonitor(MonitorMode::RecvSystem);
    ui.image = pcFolder + "/velda.bin";
    int closes = 0;
    // The first callback aborts the connection and cancels the XMODEM transfer; the second counts
    // how often the close is actually carried out.
    CommandActivity activity(
        [this] {
            connection.requestAbort();
            DM.OSXModem.RequestCancel();
        },
        [&] { ++closes; });
    ui.activity = &activity;
    std::optional<bool> closedAtOnce;
    ui.progress.onBlock = [&](int block) {
        if (block == 2)
            closedAtOnce = activity.RequestClose();
    };

    EXPECT_FALSE(run(OsTransfer::Upgrade).transferred);

    EXPECT_EQ(closedAtOnce, false);
    EXPECT_EQ(closes, 1);
    // The count stays at 2, so no block went after the close request.
    EXPECT_EQ(ui.progress.count, 2) << "no block went after the close";
    expectLeftClean();
}

TEST_F(OsTransferTest, AFailedBackupLeavesTheOldFileAndKeepsThePartialImage) {
    // Both failures stop after three blocks: the user cancels at block 3, the cartridge cancels
    // when block 4 is due.
    const struct {
        const char* failure;
        std::optional<int> userCancelAt;
        cartsim::XmodemFaults faults;
        std::string_view message;
    } cases[] = {
        {"user cancel", 3, {}, kUserBreak},
        {"cartridge cancel", std::nullopt, cartridgeCancelAt(4), kCanReceived},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        // A fresh PC folder per case, so one case's partial or checksum file cannot satisfy the
        // next.
        test::TempFolder pc;
        const std::string target = pc.path().string() + "/backup.bin";
        test::writeFile(target, "the good backup");
        test::writeFile(cartFile, pattern(3000));
        startMonitor(MonitorMode::SendSystem, c.faults);
        host.scriptedPrompt.messages.clear();
        // expectLeftClean counts exact changes and shows, so the previous case's records are
        // cleared first.
        ui.enabledChanges.clear();
        ui.progress.shows = ui.progress.closes = 0;
        ui.progress.cancelAtBlock = c.userCancelAt;
        ui.image = target;

        EXPECT_FALSE(run(OsTransfer::Backup).transferred);

        EXPECT_EQ(host.scriptedPrompt.messages, std::vector<std::string>{std::string(c.message)});
        EXPECT_EQ(test::readFile(target), "the good backup");
        // The partial keeps the 384 bytes of three 128-byte blocks received before the failure.
        EXPECT_EQ(test::readFile(target + ".partial"), pattern(3000).substr(0, 384));
        EXPECT_FALSE(fs::exists(target + ".sha256"));
        EXPECT_TRUE(ui.statuses.empty());
        expectLeftClean();
    }
}

// A backup whose file cannot be made says why, in the system's words.
TEST_F(OsTransferTest, ABackupIntoAMissingFolderSaysWhy) {
    test::writeFile(cartFile, pattern(1000));
    startMonitor(MonitorMode::SendSystem);
    ui.image = pcFolder + "/gone/backup.bin";
    EXPECT_FALSE(run(OsTransfer::Backup).transferred);
    // The message gives the folder that could not be written and the system's reason for ENOENT;
    // the folder is not created.
    EXPECT_EQ(host.scriptedPrompt.messages,
              std::vector<std::string>{std::string(kXModemError) + "\r\n\r\n「" + pcFolder +
                                       "/gone」にファイルを作れません (" + SystemReason(ENOENT) + ")"});
    EXPECT_FALSE(fs::exists(pcFolder + "/gone"));
    expectLeftClean();
}

// A FIFO or a device would be read forever, an image over 4 MiB is more than
// the cartridge takes: all refused before the question, by stat alone.
TEST_F(OsTransferTest, AnEmptyUnreadableOrUnfitImageIsRefusedBeforeThePortOpens) {
    // Each file is made unfit one way: empty, a folder, a FIFO, a link to /dev/zero, and one byte
    // over kOsImageLimit; missing.bin is never created.
    test::writeFile(pcFolder + "/empty.bin", "");
    fs::create_directory(pcFolder + "/folder.bin");
    ASSERT_EQ(::mkfifo((pcFolder + "/pipe.bin").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", pcFolder + "/zero.bin");
    test::writeFile(pcFolder + "/big.bin", "");
    fs::resize_file(pcFolder + "/big.bin", kOsImageLimit + 1);
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"empty.bin", "「empty.bin」は空のファイルです。アップグレードできません。"},
        {"missing.bin", "「missing.bin」を読めません（"},
        {"folder.bin", "「folder.bin」を読めません（"},
        {"pipe.bin", "「pipe.bin」は通常のファイルではありません。アップグレードできません。"},
        {"zero.bin", "「zero.bin」は通常のファイルではありません。アップグレードできません。"},
        {"big.bin", "「big.bin」は大きすぎます（4,194,305 バイト。Pocketforgeが受け取れるのは 4,194,304 "
                    "バイトまで）。アップグレードできません。"},
    };
    // One monitor serves every case, since each must be refused before the port opens.
    startMonitor(MonitorMode::RecvSystem);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.scriptedPrompt.messages.clear();
        ui.image = pcFolder + "/" + c.name;
        run(OsTransfer::Upgrade);
        ASSERT_EQ(host.scriptedPrompt.messages.size(), 1u);
        // Only the start is matched, because unreadable files go on with the system's reason.
        EXPECT_TRUE(host.scriptedPrompt.messages[0].starts_with(c.says)) << host.scriptedPrompt.messages[0];
    }
    EXPECT_TRUE(host.scriptedPrompt.questions.empty());
    expectNothingOpened();
}

TEST_F(OsTransferTest, AnImageOfExactlyTheCartridgesLimitIsOffered) {
    test::writeFile(pcFolder + "/full.bin", "");
    // An image of exactly kOsImageLimit bytes reaches the question, which names 4,194,304 bytes;
    // answering No keeps the port closed.
    fs::resize_file(pcFolder + "/full.bin", kOsImageLimit);
    startMonitor(MonitorMode::RecvSystem);
    ui.image = pcFolder + "/full.bin";
    run(OsTransfer::Upgrade, false);
    ASSERT_EQ(host.scriptedPrompt.questions.size(), 1u);
    EXPECT_NE(host.scriptedPrompt.questions[0].find("4,194,304 バイト"), std::string::npos);
    EXPECT_TRUE(host.scriptedPrompt.messages.empty());
    expectNothingOpened();
}

} // namespace
} // namespace pf
