#pragma once
// The operating-system upgrade and backup: a raw XMODEM transfer of the
// whole system image with the cartridge in its monitor mode ("Recv System"
// or "Send System"), on a port opened for the command alone with the serial
// settings dialog's port and speed. No greeting, no command line, nothing
// in the protocol log; the program is left not connected on every way out.
//
// An upgrade asks for the image first, refuses one that is not a regular
// file (a FIFO, a device), is larger than the cartridge can hold, is empty or
// cannot be read, before any port is opened, and names its size and SHA-256
// in the question. A backup is received beside its target and put in place only
// when the transfer ended well (a failed one leaves the old file as it was
// and keeps the blocks that arrived as "<name>.partial"); a good backup gets
// its checksum file "<name>.sha256" (see image_digest.h). The image of a
// good upgrade or backup is named in the status bar with its size and
// SHA-256, in place of the line of an earlier one.

#include "ferrymate/link/comm_port_settings.h"
#include "ferrymate/operations/failure_table.h"
#include "ferrymate/operations/image_digest.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace pf {

class CommandActivity;
class Connection;
class ProgressSink;
class Prompt;

enum class OsTransfer {
    Upgrade, // the PC's image to the cartridge
    Backup,  // the cartridge's image to the PC
};

// What the transfer needs of the window (it asks the user through a Prompt).
class OsTransferUi {
  public:
    virtual ~OsTransferUi() = default;
    // Disables or enables every control of the main window (the progress
    // display's Cancel stays live).
    virtual void setWindowEnabled(bool enabled) = 0;
    // OSLoadDialog for an upgrade, OSSaveDialog for a backup; nullopt when
    // the user cancelled it.
    virtual std::optional<std::filesystem::path> chooseImage(OsTransfer kind) = 0;
    // The serial settings dialog's current port and speed.
    virtual CommPortSettings serialSettings() = 0;
    // TOSProgressFrm: its startFile shows the count 0, update the blocks done.
    virtual ProgressSink& osProgress() = 0;
    // A text in the main window's status bar (UTF-8).
    virtual void showStatus(std::string_view text) = 0;
    // The window's record of a running command: the transfer runs inside a
    // scope of it, so a close of the window waits for the transfer to
    // unwind. None where nothing can close meanwhile.
    virtual CommandActivity* commandActivity() { return nullptr; }
    // The settings file that keeps the device each COMn stands for, named
    // when the port does not open.
    virtual std::filesystem::path portSettingsFile() = 0;
};

struct OsTransferResult {
    bool transferred = false;          // the transfer ended well
    std::optional<ImageDigest> digest; // the image sent or the backup kept
};

// The largest image an upgrade sends: what the monitor's "Recv System"
// takes (4 MiB, as the simulator's monitor does).
inline constexpr std::uint64_t kOsImageLimit = 4u << 20;

inline constexpr std::string_view kNoOsWhileConnected =
    "通信中はPocketforgeのアップグレード／バックアップはできません。";

// Caught in this order; a user's cancel also empties the port's queues. A
// port that does not open shows its message ("can not open comm port!")
// followed by why and what to do (see port_open_advice.h).
extern const FailureTable kOsTransferFailures;

// UpgradeClick's and BackupClick's work.
OsTransferResult TransferOs(OsTransfer kind, Connection& connection, Prompt& prompt, OsTransferUi& ui);

} // namespace pf
