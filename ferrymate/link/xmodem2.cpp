#include "ferrymate/link/xmodem2.h"

#include "ferrymate/link/block_arrival.h"
#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/link_clock.h"
#include "ferrymate/link/message_pump.h"
#include "ferrymate/link/replacement_target.h"

#include <fstream>
#include <optional>
#include <system_error>

namespace pf {
namespace {

// A wait of `limit` ends when more than `limit` has passed.
constexpr std::chrono::milliseconds kPastLimit{1};

// The causes the engine gives its failures, for the user.
constexpr const char* kBlocksRefused = "Pocketforgeがブロックを6回受け付けませんでした。";
constexpr const char* kEndUnconfirmed = "Pocketforgeが転送の終わり (EOT) を11回受け付けませんでした。";
constexpr const char* kNoStartNak = "Pocketforgeが受信を始めませんでした (NAK が届きません)。";
constexpr const char* kNoBlockCame = "Pocketforgeから最初のブロックが届きませんでした。";
constexpr const char* kBlocksDamaged =
    "Pocketforgeからのブロックが4回続けて壊れていたため、受信を中止しました。";
constexpr const char* kNoEndCame = "最後のブロックの後、転送の終わり (EOT) が届きませんでした。";

} // namespace

// --- Building blocks ----------------------------------------------------------

void TXModem2::sendCancel() {
    sendByte(kCAN);
    sendByte(kCAN);
}

template <typename Error> void TXModem2::giveUp(const Error& error) {
    sendCancel();
    throw error;
}

void TXModem2::sendByte(std::uint8_t byte) {
    m_port->WriteBytes(&byte, 1);
}

int TXModem2::recvByte(std::uint8_t& out, std::chrono::milliseconds limit) {
    const LinkClock::TimePoint deadline = CurrentLinkClock().now() + limit + kPastLimit;
    // Checked at every turn of the wait and before a waiting byte is taken,
    // so that a peer streaming bytes cannot hide a Cancel.
    const int value = m_port->ReadByte(deadline, [this] { checkCancel(); });
    if (value < 0)
        return -1;
    out = static_cast<std::uint8_t>(value);
    return 0;
}

void TXModem2::recvData(std::uint8_t& out) {
    for (int silences = 1;; ++silences) {
        if (recvByte(out, kRecvByteLimit) == 0)
            return;
        afterSilence(silences);
    }
}

void TXModem2::afterSilence(int silences) {
    if (silences >= kRecvSilences)
        giveUp(CommXModemTimeout());
    sendByte(kNAK);
}

// The rest of a block after its header, read as recvData would read it byte
// by byte (a NAK after each silence, the eleventh silence at one byte ends
// it), but with one timed wait for the lot unless the block was slept for.
void TXModem2::recvBlockBody(Packet& packet, bool sleptFor) {
    std::span<std::uint8_t> rest(packet.bytes.data() + 1, packet.bytes.size() - 1);
    if (!sleptFor)
        m_port->AwaitWireTime(rest.size(), [this] { checkCancel(); });
    int silences = 0; // at the byte awaited now
    for (;;) {
        const std::size_t got =
            m_port->ReadBytes(rest, kRecvByteLimit + kPastLimit, [this] { checkCancel(); });
        rest = rest.subspan(got);
        if (rest.empty())
            return;
        silences = got > 0 ? 1 : silences + 1;
        afterSilence(silences);
    }
}

void TXModem2::MakePacket(Packet& packet, std::istream& file) {
    std::array<char, kXModemDataSize> content{};
    file.read(content.data(), content.size());
    const auto count = static_cast<std::size_t>(file.gcount());
    packet =
        BuildPacket(m_blockNumber, std::span(reinterpret_cast<const std::uint8_t*>(content.data()), count));
    ++m_blockNumber;
    ++m_blockCount;
}

// One write per block: the bytes on the wire are the same as byte by byte.
void TXModem2::SendPacket(const Packet& packet) {
    m_port->WriteBytes(packet.bytes.data(), packet.bytes.size());
}

bool TXModem2::IsValidPacket(const Packet& packet) const {
    return PacketIsValid(packet, m_blockNumber);
}

void TXModem2::start(TCommPort& port) {
    m_cancel = false;
    m_port = &port;
    m_blockCount = 0;
}

void TXModem2::breakTransfer() {
    m_cancel = false; // acted on
    giveUp(XUserBreak());
}

void TXModem2::checkCancel() {
    if (m_cancel)
        breakTransfer();
}

void TXModem2::reportProgress() {
    if (m_progress)
        m_progress(*this);
}

// --- Sending --------------------------------------------------------------------

std::uint8_t TXModem2::awaitReply() {
    std::uint8_t reply = 0;
    if (recvByte(reply, kSendReplyLimit) < 0)
        giveUp(CommXModemTimeout());
    if (reply == kCAN)
        throw XCANReceived();
    return reply;
}

void TXModem2::awaitStartNak() {
    // Bytes other than NAK are ignored, but a receiver that never stops
    // sending them is given up after as long as one reply is waited for.
    LinkClock& clock = CurrentLinkClock();
    const LinkClock::TimePoint started = clock.now();
    for (;;) {
        checkCancel();
        if (awaitReply() == kNAK)
            return;
        if (clock.now() - started > kSendReplyLimit)
            giveUp(XRetryOver(kNoStartNak));
    }
}

void TXModem2::sendBlocks(std::istream& file, std::uintmax_t blocks) {
    m_blockNumber = 1;
    int errors = 0;
    for (std::uintmax_t block = 0; block < blocks; ++block) {
        PumpMessagesIfDue();
        Packet packet;
        MakePacket(packet, file);
        for (;;) {
            checkCancel();
            SendPacket(packet);
            if (awaitReply() == kACK)
                break;
            if (++errors > kSendErrorLimit)
                giveUp(XRetryOver(kBlocksRefused));
        }
        reportProgress();
    }
}

// A cancel that came while the last block was on its way is acted on before
// the EOT: once the receiver has the EOT it keeps the file, and CAN after
// it would only make a whole transfer look cancelled.
void TXModem2::sendEndOfTransfer() {
    for (int repeats = 0;; ++repeats) {
        checkCancel();
        sendByte(kEOT);
        if (awaitReply() == kACK)
            return;
        if (repeats >= kEotRepeatLimit)
            giveUp(XRetryOver(kEndUnconfirmed));
    }
}

void TXModem2::send(TCommPort& port, const std::filesystem::path& path) {
    start(port);
    std::error_code error;
    const bool isFolder = std::filesystem::is_directory(path, error);
    std::ifstream file;
    if (!isFolder)
        file.open(path, std::ios::binary);
    const std::uintmax_t size = file ? std::filesystem::file_size(path, error) : 0;
    if (!file || error)
        giveUp(XFileOpenError("「" + path.string() + "」を読めません。"));
    awaitStartNak();
    sendBlocks(file, blocksOf(size));
    sendEndOfTransfer();
}

// --- Receiving ------------------------------------------------------------------

std::uint8_t TXModem2::awaitFirstHeader() {
    // Bytes that are no block keep the start phase going, each with a new
    // NAK; a peer that never stops sending them is given up after as long as
    // the longest silence is waited for.
    LinkClock& clock = CurrentLinkClock();
    const LinkClock::TimePoint started = clock.now();
    for (;;) {
        sendByte(kNAK);
        m_blockNumber = 1;
        std::uint8_t header = 0;
        recvData(header);
        if (m_cancel || header == kCAN)
            breakTransfer();
        // EOT before any block: the sender's file is empty.
        if (header == kSOH || header == kEOT)
            return header;
        if (clock.now() - started > kRecvByteLimit * kRecvSilences)
            giveUp(XRetryOver(kNoBlockCame));
    }
}

[[noreturn]] void TXModem2::targetFailed(const ReceiveTarget& target) {
    if (target.RefusedData())
        giveUp(XDataRejected(target.FailureCause()));
    giveUp(XFileOpenError(target.FailureCause()));
}

// After each ACK or NAK the receiver sleeps until the next block should be
// whole (its wire time and the sender's turnaround), then takes header and
// body from what has come: one wake-up a block. What is still missing then
// is waited for as it comes, and teaches `arrival` how late the sender is.
std::uint8_t TXModem2::receiveBlocks(std::uint8_t header, ReceiveTarget& target) {
    LinkClock& clock = CurrentLinkClock();
    BlockArrival arrival(m_port->WireTime(kXModemPacketSize) / 4);
    std::optional<bool> wholeAtWake; // set once a block has been slept for
    int errors = 0;
    while (header == kSOH) {
        Packet packet;
        packet.bytes[0] = header;
        recvBlockBody(packet, wholeAtWake.has_value());
        if (wholeAtWake)
            arrival.Arrived(!*wholeAtWake);
        if (IsValidPacket(packet)) {
            checkCancel();
            // Stored before it is acknowledged: the sender must not take a
            // block for delivered that the PC could not keep.
            if (!target.Write(packet.data()))
                targetFailed(target);
            sendByte(kACK);
            errors = 0;
            ++m_blockNumber;
            ++m_blockCount;
            reportProgress();
        } else {
            // Given up for good: whatever the sender does after the CAN
            // (an EOT, say) changes nothing, and a NAK would only invite
            // it to go on, or eat into the reply that follows.
            if (++errors > kBadBlockLimit)
                giveUp(XRetryOver(kBlocksDamaged));
            sendByte(kNAK);
        }
        const LinkClock::TimePoint whole =
            arrival.Expect(clock.wireNow(), m_port->WireTime(1 + kXModemPacketSize));
        wholeAtWake = m_port->SleepUntil(whole, kXModemPacketSize, [this] { checkCancel(); });
        recvData(header);
        if (header == kCAN)
            throw XCANReceived();
    }
    return header;
}

void TXModem2::awaitEndOfTransfer(std::uint8_t header) {
    for (int errors = 0; header != kEOT; ++errors) {
        sendByte(kNAK);
        if (errors >= kEndNakLimit)
            giveUp(XRetryOver(kNoEndCame));
        recvData(header);
        if (m_cancel || header == kCAN)
            breakTransfer();
    }
}

void TXModem2::recv(TCommPort& port, ReceiveTarget& target) {
    start(port);
    // Opened before the first block is asked for: a target that cannot be
    // made ends the transfer at once, before the sender has sent anything.
    if (!target.Open())
        targetFailed(target);
    const std::uint8_t first = awaitFirstHeader();
    awaitEndOfTransfer(first == kEOT ? first : receiveBlocks(first, target));
    if (!target.Finish())
        targetFailed(target);
    sendByte(kACK);
}

void TXModem2::recv(TCommPort& port, const std::filesystem::path& path) {
    ReplacementTarget target(path);
    recv(port, target);
}

} // namespace pf
