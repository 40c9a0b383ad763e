#pragma once

// A scripted XMODEM peer for the tests, working on a raw descriptor: the
// master side of a pseudo-terminal playing the cartridge for the link's
// engine, or the simulator's line playing the PC. Blocks are built here
// independently of the engine and of the simulator.

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pf::test::xmodem {

inline constexpr char SOH = 0x01, EOT = 0x04, ACK = 0x06, NAK = 0x15, CAN = 0x18;

inline std::string seq(std::initializer_list<char> bytes) {
    return std::string(bytes);
}

// A block's checksum as it should be, or one off (a block spoiled on the line).
enum class Checksum { Right, Spoiled };

// Block `number` (taken modulo 256) carrying `content`, padded with 0x1A.
std::string block(unsigned number, std::string_view content, Checksum checksum = Checksum::Right);

// Writes `bytes` (a block, or EOT) and returns the answer byte, 0 when none
// came within `wait`.
char sendBlock(int fd, std::string_view bytes, std::chrono::milliseconds wait = std::chrono::seconds(5));

// The peer's side of a receive: what it got.
struct ReceiverLog {
    std::vector<std::string> blocks; // every block as it arrived, repeats included
    int eots = 0;
    std::string afterEnd; // what came after the end, or in place of a block
};
// What the peer answers to each block (index from 0, attempt from 0) and to
// each EOT.
using BlockAnswer = std::function<char(std::size_t blockIndex, int attempt)>;
using EotAnswer = std::function<char(int eotIndex)>;

// Whether the receiver reads on after the end (for the bytes that follow
// it, into afterEnd) or leaves them on the line for the test.
enum class AfterEnd { Read, Leave };

// How the peer plays a receive.
struct ReceiverScript {
    // The answer to each block, which it sees as it arrived.
    std::function<char(const std::string& block, std::size_t blockIndex, int attempt)> answer;
    EotAnswer eotAnswer; // none: ACK
    std::chrono::milliseconds headerWait = std::chrono::milliseconds(1500);
    AfterEnd afterEnd = AfterEnd::Read;
};

// Starts with NAK and receives until EOT is acknowledged, something other
// than a block arrives where a block belongs, or the line stays quiet for
// the script's headerWait.
ReceiverLog runReceiver(int fd, const ReceiverScript& script);
ReceiverLog runReceiver(int fd, const BlockAnswer& answer, const EotAnswer& eotAnswer = {});
BlockAnswer alwaysAck();

// What a receiver that checks every block got.
struct CheckedReceive {
    std::vector<std::uint8_t> data; // accepted blocks, whole
    std::vector<bool> blockGood;    // every block that arrived, good or bad
    bool endedWithEot = false;
    bool cancelled = false; // CAN arrived where a block belongs
};

// Receives as a PC does: NAK to start, ACK a block whose number and checksum
// are right, NAK any other, waiting up to `wait` for each. Stops right after
// acknowledging EOT or at a CAN, leaving what follows on the line.
CheckedReceive receiveChecked(int fd, std::chrono::milliseconds wait = std::chrono::seconds(5));

// The peer's side of a send: wait for `expect` (0: nothing), then write `then`.
struct SendStep {
    char expect;
    std::string then;
};

// Runs the script; returns every byte the engine sent. Stops at the first
// unexpected byte. Unless `drain` is false, what the engine sends afterwards
// is read and returned too.
std::string runSender(int fd, const std::vector<SendStep>& steps, bool drain = true);

// The script of a clean send of `bytes`.
std::vector<SendStep> plainSend(const std::string& bytes);

} // namespace pf::test::xmodem
