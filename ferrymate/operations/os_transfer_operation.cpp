#include "ferrymate/operations/os_transfer_operation.h"

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/command_activity.h"
#include "ferrymate/link/data_module.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/port_open_advice.h"
#include "ferrymate/link/xmodem_packet.h"
#include "ferrymate/listing/byte_size_text.h"
#include "ferrymate/operations/connection.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/partial_keeping_target.h"
#include "ferrymate/operations/progress_binding.h"
#include "ferrymate/operations/progress_run.h"
#include "ferrymate/operations/prompt.h"

#include <sys/stat.h>

#include <array>
#include <exception>
#include <string>

namespace pf {
namespace {

using namespace messages;

const std::array kOsTransferRows{
    FailureRow{FailureKind::CommTimeout, kTimeout, {}},
    FailureRow{FailureKind::XCANReceived, kCanReceived, {}},
    FailureRow{FailureKind::XUserBreak, kUserBreak, {}},
    FailureRow{FailureKind::CommXModem, kXModemError, {}},
    FailureRow{FailureKind::Any, {}, {}},
};

constexpr std::string_view kCaption = "VeldaOS";
constexpr std::string_view kStartMonitor = "Pocketforgeをモニタモードで立ち上げて\r\n";
constexpr std::string_view kUpgradeMode = "Recv System しておいてください。\r\n\r\n";
constexpr std::string_view kBackupMode = "Send System しておいてください。\r\n\r\n";
constexpr std::string_view kUpgradeAsk = "OSをアップグレードします。よろしいですか？";
constexpr std::string_view kBackupAsk = "OSをバックアップします。よろしいですか？";

std::string fileNameOf(const std::filesystem::path& path) {
    return path.filename().string();
}

std::string bytesText(std::uint64_t size) {
    return formatGroupedNumber(static_cast<std::int64_t>(size)) + " バイト";
}

std::string upgradeQuestion(const std::filesystem::path& image, const ImageDigest& digest) {
    return std::string(kStartMonitor) + std::string(kUpgradeMode) + "イメージ：" + fileNameOf(image) +
           "\r\nサイズ：" + bytesText(digest.size) + "\r\nSHA-256：" + digest.sha256 + "\r\n\r\n" +
           std::string(kUpgradeAsk);
}

// The status line of the image last sent or kept: "backup.bin：65,536 バイト
// SHA-256 <64 digits>".
std::string imageStatus(const std::filesystem::path& image, const ImageDigest& digest) {
    return fileNameOf(image) + "：" + bytesText(digest.size) + " SHA-256 " + digest.sha256;
}

std::string backupQuestion() {
    return std::string(kStartMonitor) + std::string(kBackupMode) + std::string(kBackupAsk);
}

int blocksOf(std::uint64_t size) {
    return static_cast<int>((size + 127) / 128);
}

// The main window is disabled for the command and enabled again on every
// way out.
class WindowDisabled {
  public:
    explicit WindowDisabled(OsTransferUi& ui) : m_ui(ui) { m_ui.setWindowEnabled(false); }
    ~WindowDisabled() { m_ui.setWindowEnabled(true); }
    WindowDisabled(const WindowDisabled&) = delete;
    WindowDisabled& operator=(const WindowDisabled&) = delete;

  private:
    OsTransferUi& m_ui;
};

// Why `image` cannot be an upgrade at all, before a byte of it is read (a
// FIFO or a device would never end): empty when it is a regular file (or a
// link to one) that the cartridge can hold, a folder or cannot be looked at
// (reading it then says why).
std::string unusableImage(const std::filesystem::path& image) {
    struct stat status {};
    if (::stat(image.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
        return {};
    if (!S_ISREG(status.st_mode))
        return "「" + fileNameOf(image) + "」は通常のファイルではありません。アップグレードできません。";
    if (static_cast<std::uint64_t>(status.st_size) > kOsImageLimit)
        return "「" + fileNameOf(image) + "」は大きすぎます（" +
               bytesText(static_cast<std::uint64_t>(status.st_size)) + "。Pocketforgeが受け取れるのは " +
               bytesText(kOsImageLimit) + "まで）。アップグレードできません。";
    return {};
}

// The image an upgrade would send: chosen, a regular file the cartridge can
// hold, readable, not empty, and agreed to with its size and SHA-256 in view.
std::optional<std::filesystem::path> confirmedUpgradeImage(Prompt& prompt, OsTransferUi& ui,
                                                           std::optional<ImageDigest>& digest) {
    const auto image = ui.chooseImage(OsTransfer::Upgrade);
    if (!image)
        return std::nullopt;
    if (const std::string unusable = unusableImage(*image); !unusable.empty()) {
        prompt.message(unusable);
        return std::nullopt;
    }
    std::string error;
    digest = DigestFile(*image, error);
    if (!digest) {
        prompt.message("「" + fileNameOf(*image) + "」を読めません（" + error +
                       "）。アップグレードできません。");
        return std::nullopt;
    }
    if (digest->size == 0) {
        prompt.message("「" + fileNameOf(*image) + "」は空のファイルです。アップグレードできません。");
        return std::nullopt;
    }
    if (!prompt.askYesNo(kCaption, upgradeQuestion(*image, *digest)))
        return std::nullopt;
    return image;
}

std::optional<std::filesystem::path> confirmedBackupTarget(Prompt& prompt, OsTransferUi& ui) {
    if (!prompt.askYesNo(kCaption, backupQuestion()))
        return std::nullopt;
    return ui.chooseImage(OsTransfer::Backup);
}

// Runs the transfer on a port held for it; a user's cancel empties the
// port's queues before the port goes. The monitor's "Recv System" asks for
// the image with a NAK before the port opens, and only again seconds later:
// an upgrade starts on the last NAK already waiting, and only what came
// before it is discarded.
void runTransfer(OsTransfer kind, const std::filesystem::path& image, std::uint64_t size,
                 Connection& connection, OsTransferUi& ui) {
    ProgressRun progress(ui.osProgress());
    progress.startFile(fileNameOf(image), blocksOf(size));
    const bool upgrade = kind == OsTransfer::Upgrade;
    Connection::Hold hold(connection, ui.serialSettings(),
                          upgrade ? WaitingInput::Keep : WaitingInput::Discard);
    if (upgrade)
        hold.port().KeepInputFrom(kNAK);
    ProgressBinding binding(DM.OSXModem, ui.osProgress(), blocksOf(size), size);
    try {
        if (upgrade) {
            DM.OSXModem.send(hold.port(), image);
        } else {
            PartialKeepingTarget target(image.string());
            DM.OSXModem.recv(hold.port(), target);
        }
    } catch (const XUserBreak&) {
        hold.port().Purge();
        throw;
    }
}

void reportBackup(const std::filesystem::path& image, const ImageDigest& digest, Prompt& prompt,
                  OsTransferUi& ui) {
    ui.showStatus(imageStatus(image, digest));
    if (!WriteChecksumFile(image, digest))
        prompt.message("チェックサムファイル「" + fileNameOf(image) + kChecksumSuffix +
                       "」を書き込めませんでした。");
}

} // namespace

const FailureTable kOsTransferFailures = kOsTransferRows;

OsTransferResult TransferOs(OsTransfer kind, Connection& connection, Prompt& prompt, OsTransferUi& ui) {
    OsTransferResult result;
    if (connection.connected()) {
        prompt.message(kNoOsWhileConnected);
        return result;
    }
    const auto image = kind == OsTransfer::Upgrade ? confirmedUpgradeImage(prompt, ui, result.digest)
                                                   : confirmedBackupTarget(prompt, ui);
    if (!image)
        return result;
    {
        std::optional<CommandActivity::Scope> running;
        if (CommandActivity* activity = ui.commandActivity())
            running.emplace(*activity);
        WindowDisabled disabled(ui);
        try {
            runTransfer(kind, *image, result.digest ? result.digest->size : 0, connection, ui);
            result.transferred = true;
        } catch (const CommOpenException& error) {
            prompt.message(
                portOpenMessage(error.what(), ui.serialSettings().portName, error, ui.portSettingsFile()));
        } catch (...) {
            applyFailureTable(kOsTransferFailures, std::current_exception(), prompt);
        }
    }
    if (result.transferred && kind == OsTransfer::Upgrade && result.digest)
        ui.showStatus(imageStatus(*image, *result.digest)); // in place of an earlier line
    if (result.transferred && kind == OsTransfer::Backup) {
        std::string error;
        result.digest = DigestFile(*image, error);
        if (result.digest)
            reportBackup(*image, *result.digest, prompt, ui);
    }
    return result;
}

} // namespace pf
