#pragma once
// A cartridge that misbehaves, for the tests that show that nothing is lost
// and nothing hangs whatever the cartridge does: a scripted shell
// (ScriptedPeer) on the master side of a pseudo-terminal that greets, lists
// and tells its free space as a cartridge does, holds one entry in each
// area, and misbehaves in one chosen way in its get, its put or its
// listing. A misbehaviour that would go on for ever ends when the PC gives
// up (CAN), or when the test ends.

#include "tests/support/scripted_peer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pf::test {

enum class Misbehaviour {
    None, // a cartridge that does everything right
    // get: the cartridge's XMODEM send of the entry
    ExtraBlocks,      // the entry, then two blocks more
    EarlyEot,         // the first block, then EOT and "200 OK"
    EotFirst,         // EOT in place of the first block, then "200 OK"
    EotAfterCan,      // damaged blocks; EOT (and "200 OK") once the PC cancels
    WrongBlockNumber, // the first block, then blocks numbered 3 again and again
    DuplicateBlock,   // the first block again and again
    NakStormSending,  // NAKs in place of blocks
    AckStormSending,  // ACKs in place of blocks
    // put: the cartridge's XMODEM receive
    EndlessNak,        // every block answered with NAK
    AckStormReceiving, // ACKs in place of the NAK that starts the transfer
    // the reply to "ls -l"
    MegabyteLines, // lines of a megabyte each, without end
    EndlessReply,  // lines that never end
    // the name the listing gives the entry
    NameWithDotDot,       // "../../escaped"
    NameWithSlash,        // "sub/name"
    NameWithControlBytes, // ESC [ 2 J and a bell
    InvalidShiftJisName,  // a lead byte without its second byte, and 0xFF
    LongName,             // a line whose name runs on for 300 bytes
};

class HostileCartridge {
  public:
    // Plays on `masterFd`, holding `entry` (a whole file entry) in /rom0 and
    // /ram0 under the name its misbehaviour gives it (else "GAME").
    HostileCartridge(int masterFd, Misbehaviour misbehaviour, std::vector<std::uint8_t> entry);

    // The name the listing shows (bytes 0-15 of its line, blanks and
    // control bytes trimmed at both ends).
    static std::string ListedName(Misbehaviour misbehaviour);

    // The command lines read so far, CR included.
    std::vector<std::string> commands() const { return m_peer.commands(); }

  private:
    ScriptedPeer m_peer;
};

} // namespace pf::test
