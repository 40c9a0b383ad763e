/*
 * Plays a cartridge shell on the master side of a pseudo-terminal: ScriptedPeer gets 64 copies of
 * one answer, which reads the command's first word and replies to ls, df, get and put, with get
 * and put running an XMODEM send or receive bent by the chosen misbehaviour before the final
 * status line. Loops that could run without end are bounded by counts, timeouts, a CAN from the
 * PC, or the stop token.
 */
#include "tests/support/hostile_cartridge.h"

#include "tests/support/pty_pair.h"
#include "tests/support/xmodem_peer.h"

#include <algorithm>
#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace pf::test {
namespace {

using namespace std::chrono_literals;
using namespace xmodem;

constexpr std::size_t kAnswers = 64; // more commands than any test sends

// Writes `bytes` unless the test ends first (the PC may have stopped
// reading, and the line's buffer is full).
void writeUnlessStopped(int fd, std::string_view bytes, const std::stop_token& stop) {
    // poll waits at most 20 ms for room, so a stop request is noticed soon even while the PC reads
    // nothing; a short write keeps the rest for the next round.
    while (!bytes.empty() && !stop.stop_requested()) {
        pollfd entry{fd, POLLOUT, 0};
        if (::poll(&entry, 1, 20) <= 0)
            continue;
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done > 0)
            bytes.remove_prefix(static_cast<std::size_t>(done));
    }
}

// The next byte from the PC, or 0 when none came within `limit`.
char nextByte(int fd, std::chrono::milliseconds limit = 5s) {
    // A zero byte and silence look the same to callers, which compare the result only with NAK,
    // ACK, SOH and EOT.
    const std::string byte = readExactly(fd, 1, limit);
    return byte.empty() ? 0 : byte[0];
}

// Waits for the NAK that starts a send; false when it never came.
bool awaitNak(int fd, const std::stop_token& stop) {
    for (int i = 0; i < 100 && !stop.stop_requested(); ++i)
        if (nextByte(fd, 100ms) == NAK)
            return true;
    return false;
}

// Sends `bytes` again and again, a moment apart, until the PC cancels.
void stormUntilCancel(int fd, char byte, const std::stop_token& stop) {
    // Each round sends one byte and listens 10 ms for up to 8 bytes; 30000 rounds cap the storm at
    // 30000 bytes when the PC never cancels.
    for (int i = 0; i < 30000 && !stop.stop_requested(); ++i) {
        writeAll(fd, std::string(1, byte));
        if (readExactly(fd, 8, 10ms).find(CAN) != std::string::npos)
            return;
    }
}

std::vector<std::string> blocksOf(const std::vector<std::uint8_t>& entry) {
    std::vector<std::string> blocks;
    // Pieces are cut every 128 bytes and numbered from 1: a 300-byte entry gives blocks 1 and 2 of
    // 128 bytes and block 3 of 44, and an empty entry gives none.
    for (std::size_t at = 0; at < entry.size(); at += 128)
        blocks.push_back(block(
            static_cast<unsigned>(blocks.size() + 1),
            std::string(entry.begin() + static_cast<std::ptrdiff_t>(at),
                        entry.begin() + static_cast<std::ptrdiff_t>(std::min(at + 128, entry.size())))));
    return blocks;
}

// Sends each block until it is acknowledged; false once the PC cancels.
bool sendBlocks(int fd, const std::vector<std::string>& blocks) {
    for (const std::string& b : blocks) {
        char reply = NAK;
        // A NAK brings the same block again, up to ten sends; any other answer, silence included,
        // ends the tries, and only ACK moves on.
        for (int tries = 0; reply == NAK && tries < 10; ++tries) {
            writeAll(fd, b);
            reply = nextByte(fd);
        }
        if (reply != ACK)
            return false;
    }
    return true;
}

// Sends `b` for every NAK until the PC cancels (or gives no answer).
void repeatUntilCancel(int fd, const std::string& b) {
    // Stops at the first answer that is not a NAK, CAN and silence included, or after 20 sends.
    for (int tries = 0; tries < 20; ++tries) {
        writeAll(fd, b);
        if (nextByte(fd) != NAK)
            return;
    }
}

// EOT until it is answered; returns the answer.
char endTransfer(int fd) {
    writeAll(fd, std::string(1, EOT));
    return nextByte(fd);
}

std::string damaged(std::string b) {
    b.back() = static_cast<char>(b.back() + 1);
    return b;
}

// The cartridge's send of the entry in a get; returns the final line.
std::string send(int fd, Misbehaviour misbehaviour, const std::vector<std::uint8_t>& entry,
                 const std::stop_token& stop) {
    constexpr const char* kOk = "200 OK\r\n";
    constexpr const char* kAborted = "426 TRANSFER ABORTED\r\n";
    if (!awaitNak(fd, stop))
        return kAborted;
    std::vector<std::string> blocks = blocksOf(entry);
    switch (misbehaviour) {
    // The extra blocks carry on the numbering: after an entry of n blocks they are numbered n+1
    // and n+2.
    case Misbehaviour::ExtraBlocks:
        blocks.push_back(block(static_cast<unsigned>(blocks.size() + 1), "more"));
        blocks.push_back(block(static_cast<unsigned>(blocks.size() + 1), "and more"));
        break;
    case Misbehaviour::EarlyEot:
        blocks.resize(1);
        break;
    case Misbehaviour::EotFirst:
        // With no blocks the shared path below sends EOT at once.
        blocks.clear();
        break;
    case Misbehaviour::EotAfterCan:
        // The damaged first block goes out for each NAK; once the PC answers otherwise, EOT
        // follows and the reply still reads 200 OK.
        repeatUntilCancel(fd, damaged(blocks.front()));
        endTransfer(fd);
        return kOk;
    case Misbehaviour::WrongBlockNumber:
        if (sendBlocks(fd, {blocks.front()}))
            repeatUntilCancel(fd, block(3, "out of order"));
        return kAborted;
    case Misbehaviour::DuplicateBlock:
        if (sendBlocks(fd, {blocks.front()}))
            repeatUntilCancel(fd, blocks.front());
        return kAborted;
    case Misbehaviour::NakStormSending:
        stormUntilCancel(fd, NAK, stop);
        return kAborted;
    case Misbehaviour::AckStormSending:
        stormUntilCancel(fd, ACK, stop);
        return kAborted;
    default:
        break;
    }
    if (!sendBlocks(fd, blocks))
        return kAborted;
    endTransfer(fd);
    return kOk; // also where the PC did not acknowledge the end
}

// The cartridge's receive in a put; returns the final line.
std::string receive(int fd, Misbehaviour misbehaviour, const std::stop_token& stop) {
    if (misbehaviour == Misbehaviour::AckStormReceiving) {
        stormUntilCancel(fd, ACK, stop);
        return "426 TRANSFER ABORTED\r\n";
    }
    // EndlessNak refuses every block so the PC keeps resending; other misbehaviours acknowledge
    // each block.
    const char answer = misbehaviour == Misbehaviour::EndlessNak ? NAK : ACK;
    writeAll(fd, std::string(1, NAK));
    // Silence reads as 0, which is not SOH, so a PC that stops sending ends the receive with the
    // abort line after five seconds.
    for (int blocks = 0; blocks < 100000 && !stop.stop_requested(); ++blocks) {
        const char header = nextByte(fd);
        if (header == EOT) {
            writeAll(fd, std::string(1, ACK));
            return "200 OK\r\n";
        }
        if (header != SOH)
            return "426 TRANSFER ABORTED\r\n";
        // The 131 bytes after SOH are read and dropped unchecked; in a checksum XMODEM block they
        // are the number, its complement, 128 data bytes and the checksum.
        readExactly(fd, 131, 5s);
        writeAll(fd, std::string(1, answer));
    }
    return "426 TRANSFER ABORTED\r\n";
}

std::string nameOf(Misbehaviour misbehaviour) {
    switch (misbehaviour) {
    case Misbehaviour::NameWithDotDot:
        return "../../escaped";
    case Misbehaviour::NameWithSlash:
        return "sub/name";
    case Misbehaviour::NameWithControlBytes:
        return "\x1B[2J\abell";
    case Misbehaviour::InvalidShiftJisName:
        return "bad\x82\xFF";
    case Misbehaviour::LongName:
        return std::string(300, 'N');
    default:
        return "GAME";
    }
}

// "ls -l": a header line, the entry's line, a closing line; or lines
// without end.
void list(int fd, Misbehaviour misbehaviour, std::size_t length, const std::stop_token& stop) {
    writeAll(fd, "125 STARTING\r\nName             Mode Size\r\n");
    if (misbehaviour == Misbehaviour::MegabyteLines || misbehaviour == Misbehaviour::EndlessReply) {
        // Both variants loop until the stop token, and writeUnlessStopped lets a full line buffer
        // end with the test.
        const std::string line = misbehaviour == Misbehaviour::MegabyteLines
                                     ? std::string(1024 * 1024, 'x') + "\r\n"
                                     : "GAME             wr 428 26-01-01 00:00 -\r\n";
        while (!stop.stop_requested())
            writeUnlessStopped(fd, line, stop);
        return;
    }
    std::string name = nameOf(misbehaviour);
    if (name.size() < 16)
        name.resize(16, ' ');
    std::string line = name + " wr " + std::to_string(length) + " 26-01-01 00:00 -";
    // The line is padded to at least 50 characters: "GAME" padded to 16 plus " wr 3000 26-01-01
    // 00:00 -" is 41 characters, so nine blanks follow before "hostile".
    line.resize(std::max<std::size_t>(line.size(), 50), ' ');
    writeAll(fd, line + "hostile\r\n1 file(s)\r\n200 OK\r\n");
}

} // namespace

std::string HostileCartridge::ListedName(Misbehaviour misbehaviour) {
    // Only the first 16 bytes count, and bytes up to 0x20 are trimmed from both ends; the
    // comparison is unsigned, so bytes above 0x7F are kept. LongName gives 16 N's, and a field of
    // only blanks gives an empty string.
    const std::string field = nameOf(misbehaviour).substr(0, 16);
    const auto kept = [](char c) { return static_cast<unsigned char>(c) > 0x20; };
    const auto first = std::find_if(field.begin(), field.end(), kept);
    const auto last = std::find_if(field.rbegin(), field.rend(), kept).base();
    return first < last ? std::string(first, last) : std::string();
}

HostileCartridge::HostileCartridge(int masterFd, Misbehaviour misbehaviour, std::vector<std::uint8_t> entry)
    : m_peer(masterFd,
             ScriptedPeer::Actions{std::vector<ScriptedPeer::Answer>(
                 kAnswers, [misbehaviour, entry](int fd, const std::string& command, std::stop_token stop) {
                     // The first word ends at a blank or CR, so "ls -l\r" gives "ls"; a line with
                     // neither keeps the whole command.
                     const std::string word = command.substr(0, command.find_first_of(" \r"));
                     if (word == "ls")
                         list(fd, misbehaviour, entry.size(), stop);
                     else if (word == "df")
                         writeAll(fd, "Filesystem blocks used free use% mounted\r\n"
                                      "rom0 3072 100 380000 3% /rom0\r\n"
                                      "ram0 1024 10 128000 1% /ram0\r\n200 OK\r\n");
                     else if (word == "get" || word == "put") {
                         writeAll(fd, "125 STARTING\r\n");
                         writeAll(fd, word == "get" ? send(fd, misbehaviour, entry, stop)
                                                    : receive(fd, misbehaviour, stop));
                     } else
                         writeAll(fd, "200 OK\r\n");
                 })}) {}

} // namespace pf::test
