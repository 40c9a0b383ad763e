#include "ferrymate/operations/os_transfer_operation.h"

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/data_module.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/xmodem_packet.h"
#include "ferrymate/listing/byte_size_text.h"
#include "ferrymate/operations/command_frame.h"
#include "ferrymate/operations/connection.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/operation_host.h"
#include "ferrymate/operations/partial_keeping_target.h"
#include "ferrymate/operations/progress_binding.h"
#include "ferrymate/operations/progress_run.h"
#include "ferrymate/operations/prompt_interface.h"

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
std::optional<std::filesystem::path> confirmedUpgradeImage(OperationHost& host,
                                                           std::optional<ImageDigest>& digest) {
    Prompt& prompt = host.prompt();
    const auto image = host.chooseImage(OsTransfer::Upgrade);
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

std::optional<std::filesystem::path> confirmedBackupTarget(OperationHost& host) {
    if (!host.prompt().askYesNo(kCaption, backupQuestion()))
        return std::nullopt;
    return host.chooseImage(OsTransfer::Backup);
}

// Runs the transfer on the frame's port (opened here, after the progress
// display came up); a user's cancel empties the port's queues before the
// port goes. The monitor's "Recv System" asks for the image with a NAK
// before the port opens, and only again seconds later: an upgrade starts on
// the last NAK already waiting, and only what came before it is discarded.
void runTransfer(OsTransfer kind, const std::filesystem::path& image, std::uint64_t size, CommandFrame& frame,
                 OperationHost& host) {
    const int blocks = progressBlocks(static_cast<std::int64_t>(size));
    ProgressRun progress(host.osProgress());
    progress.startFile(fileNameOf(image), blocks);
    const bool upgrade = kind == OsTransfer::Upgrade;
    TCommPort& port = frame.port(upgrade ? WaitingInput::Keep : WaitingInput::Discard);
    if (upgrade)
        port.KeepInputFrom(kNAK);
    ProgressBinding binding(DM.OSXModem, host.osProgress(), blocks, size);
    try {
        if (upgrade) {
            DM.OSXModem.send(port, image);
        } else {
            PartialKeepingTarget target(image.string());
            DM.OSXModem.recv(port, target);
        }
    } catch (const XUserBreak&) {
        port.Purge();
        throw;
    }
}

void reportBackup(const std::filesystem::path& image, const ImageDigest& digest, OperationHost& host) {
    host.showStatus(imageStatus(image, digest));
    if (!WriteChecksumFile(image, digest))
        host.prompt().message("チェックサムファイル「" + fileNameOf(image) + kChecksumSuffix +
                              "」を書き込めませんでした。");
}

} // namespace

const FailureTable kOsTransferFailures = kOsTransferRows;

OsTransferResult TransferOs(OsTransfer kind, Connection& connection, OperationHost& host) {
    OsTransferResult result;
    if (connection.connected()) {
        host.prompt().message(kNoOsWhileConnected);
        return result;
    }
    const auto image = kind == OsTransfer::Upgrade ? confirmedUpgradeImage(host, result.digest)
                                                   : confirmedBackupTarget(host);
    if (!image)
        return result;
    {
        CommandFrame frame(host, connection, kOsTransferFailures,
                           {.selected = std::nullopt, .port = FramePort::HeldForCommand});
        result.transferred = frame.ready() && frame.run([&] {
            runTransfer(kind, *image, result.digest ? result.digest->size : 0, frame, host);
        });
    }
    if (result.transferred && kind == OsTransfer::Upgrade && result.digest)
        host.showStatus(imageStatus(*image, *result.digest)); // in place of an earlier line
    if (result.transferred && kind == OsTransfer::Backup) {
        std::string error;
        result.digest = DigestFile(*image, error);
        if (result.digest)
            reportBackup(*image, *result.digest, host);
    }
    return result;
}

} // namespace pf
