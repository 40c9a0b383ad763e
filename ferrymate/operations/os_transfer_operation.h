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

#include "ferrymate/operations/failure_table.h"
#include "ferrymate/operations/image_digest.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace pf {

class Connection;
class OperationHost;

enum class OsTransfer {
    Upgrade, // the PC's image to the cartridge
    Backup,  // the cartridge's image to the PC
};

struct OsTransferResult {
    bool transferred = false;          // the transfer ended well
    std::optional<ImageDigest> digest; // the image sent or the backup kept
};

// The largest image an upgrade sends: what the monitor's "Recv System"
// takes (4 MiB, as the simulator's monitor does).
inline constexpr std::uint64_t kOsImageLimit = 4u << 20;

// Caught in this order; a user's cancel also empties the port's queues. A
// port that does not open shows its message ("can not open comm port!")
// followed by why and what to do (see port_open_advice.h).
extern const FailureTable kOsTransferFailures;

// Upgrades the cartridge's operating system from an image the host chooses,
// or backs it up into one, in a frame of its own on a port held for the
// transfer (the host's serial settings). Refused while connected, before
// anything is asked. A failure is shown by kOsTransferFailures; the port is
// closed and the window enabled again on every way out.
OsTransferResult TransferOs(OsTransfer kind, Connection& connection, OperationHost& host);

} // namespace pf
