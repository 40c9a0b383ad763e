#pragma once

// TXModem2: basic XMODEM (128-byte blocks, 8-bit checksum, the receiver
// starting with NAK) over an open TCommPort, one PC file per call.
//
// Every wait goes through the port (which runs the message pump at its pace
// while it sleeps) and the link clock, so a progress dialog's Cancel works
// and tests can run the long timeouts in virtual time. A wait sleeps until
// its byte comes (a block: until its wire time has passed), never in small
// polls. The cancel flag is checked at every turn of a wait, on the same
// thread; a Cancel turns into CAN CAN and XUserBreak.
//
// Errors: XUserBreak, XFileOpenError, XRetryOver, XCANReceived,
// XDataRejected and CommXModemTimeout (only for a silent peer);
// CommAbortException from the port passes through. Failures other than a
// Cancel carry their cause (Cause()): the file and the system's reason, or
// what the peer did. When the engine gives a transfer up (a Cancel, a file
// that cannot be read or stored, data the target refuses, retries or waits
// run out) it tells the peer with CAN CAN; only when the peer cancelled first
// does it send nothing. A transfer it gave up stays a failure whatever the
// peer sends after the CAN. A receive into a path replaces the file only when
// the transfer ends well.

#include "ferrymate/link/receive_target.h"
#include "ferrymate/link/xmodem_packet.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <utility>

namespace pf {

class TCommPort;

class TXModem2 {
  public:
    using ProgressCallback = std::function<void(TXModem2&)>;

    // Limits: the sender's wait for each reply; the receiver's wait per NAK
    // and the number of such waits before it gives up; the sixth non-ACK
    // reply of a transfer ends a send; the fourth bad block in a row ends a
    // receive; the eleventh NAK at the end without EOT raises XRetryOver; the
    // sender gives up after EOT has been repeated ten times without ACK.
    // (kEndNakLimit counts the NAKs at the end of a transfer whose blocks
    // were all good.)
    static constexpr std::chrono::milliseconds kSendReplyLimit{60000};
    static constexpr std::chrono::milliseconds kRecvByteLimit{10000};
    static constexpr int kRecvSilences = 11;
    static constexpr int kSendErrorLimit = 5;
    static constexpr int kBadBlockLimit = 3;
    static constexpr int kEndNakLimit = 10;
    static constexpr int kEotRepeatLimit = 10;

    // Sends the PC file at `path`: waits up to 60 s for the receiver's NAK
    // (ignoring every other byte, a "C" included, for at most 60 s in all:
    // XRetryOver), sends the blocks, then EOT
    // until ACK. A reply to EOT other than ACK repeats EOT (the receiver may
    // have lost it), CAN raises XCANReceived, and the eleventh EOT without ACK
    // raises XRetryOver. The sixth reply other than ACK to a block (in the
    // whole transfer) raises XRetryOver: the receiver keeps refusing.
    void send(TCommPort& port, const std::filesystem::path& path);

    // Receives into `target`: opened before the first NAK (CAN CAN and
    // XFileOpenError when it cannot be), every accepted block written whole
    // before its ACK (so the file keeps the sender's filler), finished before
    // the EOT is acknowledged; a write or finish the target refuses is CAN
    // CAN and XFileOpenError, or XDataRejected when it refused the data. An
    // EOT in place of the first block is an empty file. Bytes other than a
    // block keep the start going for at most as long as eleven silences
    // (XRetryOver). Four damaged blocks in a row end the receive at once:
    // CAN CAN and XRetryOver, whatever the sender does next (an EOT after
    // the CAN is not acknowledged; the rest of the reply is left to be read).
    void recv(TCommPort& port, ReceiveTarget& target);
    // Receives into the PC file at `path` through a ReplacementTarget: an
    // existing file is replaced only when the transfer ends well.
    void recv(TCommPort& port, const std::filesystem::path& path);

    // Set by a Cancel button; cleared at the start of every transfer (and by
    // ExecuteCommand for DM.FileXModem).
    void RequestCancel() noexcept { m_cancel = true; }
    void ClearCancel() noexcept { m_cancel = false; }
    bool CancelRequested() const noexcept { return m_cancel; }
    // Whether a Cancel was requested, clearing the flag: for a waiter that
    // acts on it.
    bool TakeCancel() noexcept { return std::exchange(m_cancel, false); }

    // Blocks of the current transfer: the sender counts a block when it
    // builds it, the receiver when it accepts it.
    int BlockCount() const noexcept { return m_blockCount; }
    // Number of the next block to send or expected next.
    std::uint8_t BlockNumber() const noexcept { return m_blockNumber; }

    // Called after every acknowledged (sent) or accepted (received) block.
    void SetProgressCallback(ProgressCallback callback) { m_progress = std::move(callback); }

    // Building blocks of the transfers, usable on their own.
    void sendByte(std::uint8_t byte);
    // Waits up to `limit` for one byte: 0 and the byte in `out`, or -1.
    // Raises XUserBreak (after CAN CAN) when the cancel flag is found set at
    // any read attempt.
    int recvByte(std::uint8_t& out, std::chrono::milliseconds limit);
    // Waits for one byte, sending NAK after each 10 s of silence; the
    // eleventh silence raises CommXModemTimeout.
    void recvData(std::uint8_t& out);
    // Builds the next block from up to 128 bytes of `file`, then advances the
    // block number and the block count.
    void MakePacket(Packet& packet, std::istream& file);
    void SendPacket(const Packet& packet);
    // True when `packet` is the expected block, intact.
    bool IsValidPacket(const Packet& packet) const;

  private:
    void start(TCommPort& port);
    void sendCancel();
    void afterSilence(int silences);
    void recvBlockBody(Packet& packet, bool sleptFor);
    template <typename Error> [[noreturn]] void giveUp(const Error& error);
    void breakTransfer();
    void checkCancel();
    std::uint8_t awaitReply();
    void awaitStartNak();
    void sendBlocks(std::istream& file, std::uintmax_t blocks);
    void sendEndOfTransfer();
    std::uint8_t awaitFirstHeader();
    [[noreturn]] void targetFailed(const ReceiveTarget& target);
    std::uint8_t receiveBlocks(std::uint8_t header, ReceiveTarget& target);
    void awaitEndOfTransfer(std::uint8_t header);
    void reportProgress();

    std::uint8_t m_blockNumber = 1;
    TCommPort* m_port = nullptr;
    bool m_cancel = false;
    int m_blockCount = 0;
    ProgressCallback m_progress;
};

} // namespace pf
