/*
 * Receives one XMODEM transfer into a byte vector while acting out the configured receiver faults.
 * receive resets the block index and the NAK fault counter, opens with NAKs through start, then
 * loops: each header byte ends the transfer, aborts it, hands a block to takeBlock, or is drained
 * as noise. Every answer is followed by a wait for the next header. takeBlock validates a block
 * and applies the faults and the size limit.
 */
#include "tools/cartsim/xmodem_receiver.h"

namespace cartsim {

XmodemReceiver::XmodemReceiver(SerialLine& line, const XmodemTiming& timing, const XmodemFaults& faults,
                               std::size_t limit)
    : m_line(line), m_timing(timing), m_faults(faults), m_limit(limit) {}

// Draining until byteTimeout passes quietly clears what the sender still had in flight, so those
// bytes cannot be read as the start of a later exchange.
TransferEnd XmodemReceiver::cancel() {
    m_line.write(std::string_view("\x18\x18"));
    m_line.drainInput(m_timing.byteTimeout);
    return TransferEnd::Aborted;
}

bool XmodemReceiver::start(std::uint8_t& header) {
    // Each try sends a NAK and waits startInterval; a byte that is not a header also uses up a
    // try.
    for (unsigned tries = 0; tries < m_timing.startTries; ++tries) {
        m_line.write(std::string_view("\x15"));
        const auto byte = m_line.readByte(m_timing.startInterval);
        if (byte && (*byte == kSoh || *byte == kEot || *byte == kCan)) {
            header = *byte;
            return true;
        }
    }
    return false;
}

bool XmodemReceiver::readBlockBytes(std::uint8_t (&packet)[kXmodemPacket]) {
    // The SOH was already read as the header; the other 131 bytes are the block number, its
    // complement, 128 data bytes and the checksum.
    packet[0] = kSoh;
    for (std::size_t i = 1; i < kXmodemPacket; ++i) {
        const auto byte = m_line.readByte(m_timing.byteTimeout);
        if (!byte) {
            return false;
        }
        packet[i] = *byte;
    }
    return true;
}

// A good block that the "NAK block k n times" fault turns away.
bool XmodemReceiver::faultNaks() {
    if (!m_faults.nak || m_faults.nak->block != m_index || m_naksGiven >= m_faults.nak->times) {
        return false;
    }
    ++m_naksGiven;
    return true;
}

XmodemReceiver::Block XmodemReceiver::takeBlock(std::vector<std::uint8_t>& out) {
    std::uint8_t packet[kXmodemPacket];
    if (!readBlockBytes(packet)) {
        // A block cut short leaves the sender's remaining bytes in flight; draining them first
        // keeps the NAK that follows from being mixed with them.
        m_line.drainInput(m_timing.byteTimeout);
        return Block::Bad;
    }
    const std::span<const std::uint8_t> data(packet + 3, kXmodemData);
    if (packet[1] != static_cast<std::uint8_t>(~packet[2]) ||
        packet[kXmodemPacket - 1] != blockChecksum(data)) {
        return Block::Bad;
    }
    // The wire number is the index modulo 256: block 257 carries 1.
    const auto number = static_cast<std::uint8_t>(m_index);
    // Example: with m_index 3, a resent block numbered 2 is ACKed again without being appended. At
    // block 1 there is no earlier block, so a 0 falls through as out of order.
    if (packet[1] == static_cast<std::uint8_t>(number - 1) && m_index > 1) {
        return Block::Repeated; // our ACK was lost; the sender tries again
    }
    if (packet[1] != number) {
        return Block::Cancelled; // blocks were lost: the file cannot be trusted
    }
    if (m_faults.closeAt == m_index) {
        throw LineCut("line closed at block " + std::to_string(m_index));
    }
    // The limit counts whole blocks: with a limit of 256 and two blocks taken, a third would make
    // 384 bytes and cancels the transfer.
    if (m_faults.cancelAt == m_index || out.size() + kXmodemData > m_limit) {
        return Block::Cancelled;
    }
    if (m_faults.silentAt == m_index) {
        m_line.awaitByte(kCan, kSilentAtLimit); // the sender gives up
        return Block::Cancelled;
    }
    if (faultNaks()) {
        // m_index does not advance, so the sender's resend of block k meets this check again until
        // the NAK count is used up.
        return Block::Bad;
    }
    out.insert(out.end(), data.begin(), data.end());
    ++m_index;
    return Block::Accepted;
}

TransferEnd XmodemReceiver::receive(std::vector<std::uint8_t>& out) {
    out.clear();
    m_index = 1;
    m_naksGiven = 0;
    std::uint8_t header = 0;
    if (!start(header)) {
        return cancel();
    }
    unsigned errors = 0;
    for (;;) {
        if (header == kEot) {
            m_line.write(std::string_view("\x06"));
            return TransferEnd::Done;
        }
        if (header == kCan) {
            // The sender cancelled, so nothing is sent back; its remaining bytes are drained.
            m_line.drainInput(m_timing.byteTimeout);
            return TransferEnd::Aborted;
        }
        bool good = false;
        if (header == kSoh) {
            const Block block = takeBlock(out);
            if (block == Block::Cancelled) {
                return cancel();
            }
            good = block != Block::Bad;
        } else {
            m_line.drainInput(m_timing.byteTimeout); // noise where a header belongs
        }
        // errors counts consecutive failures; with retries 10 the eleventh failure in a row
        // cancels.
        errors = good ? 0 : errors + 1;
        if (errors > m_timing.retries) {
            return cancel();
        }
        m_line.write(std::string_view(good ? "\x06" : "\x15"));
        std::optional<std::uint8_t> next;
        // A timeout while waiting for the next header counts as a failure too and repeats the NAK,
        // sharing the counter with bad blocks.
        while (!(next = m_line.readByte(m_timing.replyTimeout))) {
            if (++errors > m_timing.retries) {
                return cancel();
            }
            m_line.write(std::string_view("\x15"));
        }
        header = *next;
    }
}

} // namespace cartsim
