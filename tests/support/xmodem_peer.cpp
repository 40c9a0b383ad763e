/*
 * Builds XMODEM blocks and plays a scripted receiver or sender on a raw descriptor. runReceiver is
 * the core loop, and receiveChecked and the BlockAnswer overload only supply its per-block answer.
 * plainSend produces the steps that runSender plays.
 */
#include "tests/support/xmodem_peer.h"

#include "tests/support/pty_pair.h"

namespace pf::test::xmodem {

using namespace std::chrono_literals;

// A block as the peer writes or expects it, built here independently.
std::string block(unsigned number, std::string_view content, Checksum checksum) {
    std::string data(content);
    // Content shorter than 128 bytes is padded with 0x1A; longer content is cut at 128.
    data.resize(128, '\x1A');
    // Spoiled starts the sum at 1, so the checksum byte comes out one too high.
    unsigned sum = checksum == Checksum::Spoiled ? 1 : 0;
    for (unsigned char c : data)
        sum += c;
    // For block 257 the header is SOH, 0x01, 0xFE; the checksum is the low byte of the sum of the
    // 128 data bytes.
    return std::string{SOH, static_cast<char>(number & 0xFF), static_cast<char>(255 - (number & 0xFF))} +
           data + static_cast<char>(sum & 0xFF);
}

char sendBlock(int fd, std::string_view bytes, std::chrono::milliseconds wait) {
    test::writeAll(fd, bytes);
    const std::string answer = test::readExactly(fd, 1, wait);
    // On timeout readExactly gives an empty string, which is reported as 0.
    return answer.empty() ? '\0' : answer[0];
}

ReceiverLog runReceiver(int fd, const ReceiverScript& script) {
    ReceiverLog log;
    test::writeAll(fd, std::string(1, NAK));
    std::size_t index = 0;
    int attempt = 0;
    for (;;) {
        // A quiet line for headerWait ends the receive with whatever is logged so far.
        const std::string header = test::readExactly(fd, 1, script.headerWait);
        if (header.empty())
            return log;
        if (header[0] == EOT) {
            // Each EOT is counted before it is answered; any answer other than ACK keeps the loop
            // waiting for another EOT.
            const char reply = script.eotAnswer ? script.eotAnswer(log.eots++) : (log.eots++, ACK);
            test::writeAll(fd, std::string(1, reply));
            if (reply == ACK)
                break;
            continue;
        }
        // Anything but SOH or EOT where a header belongs ends the receive and is kept in afterEnd.
        if (header[0] != SOH) {
            log.afterEnd += header;
            if (script.afterEnd == AfterEnd::Read)
                log.afterEnd += test::readQuiet(fd);
            return log;
        }
        // The 131 bytes are the number, its complement, 128 data bytes and the checksum; a short
        // read logs a shorter block.
        log.blocks.push_back(header + test::readExactly(fd, 131, 5s));
        const char reply = script.answer(log.blocks.back(), index, attempt);
        test::writeAll(fd, std::string(1, reply));
        // The block index advances only on ACK; attempt counts the other answers to the same block
        // and restarts at 0.
        if (reply == ACK) {
            ++index;
            attempt = 0;
        } else {
            ++attempt;
        }
    }
    if (script.afterEnd == AfterEnd::Read)
        log.afterEnd = test::readQuiet(fd, 100ms);
    return log;
}

ReceiverLog runReceiver(int fd, const BlockAnswer& answer, const EotAnswer& eotAnswer) {
    ReceiverScript script;
    // The reference capture stays valid because runReceiver has returned before this overload
    // does.
    script.answer = [&answer](const std::string&, std::size_t blockIndex, int attempt) {
        return answer(blockIndex, attempt);
    };
    script.eotAnswer = eotAnswer;
    return runReceiver(fd, script);
}

BlockAnswer alwaysAck() {
    return [](std::size_t, int) { return ACK; };
}

CheckedReceive receiveChecked(int fd, std::chrono::milliseconds wait) {
    CheckedReceive file;
    ReceiverScript script;
    script.headerWait = wait;
    script.afterEnd = AfterEnd::Leave;
    script.answer = [&file](const std::string& got, std::size_t blockIndex, int) {
        // Good when it is, byte for byte, the block expected next carrying
        // what it carries.
        const bool whole = got.size() == 132;
        // Only a 132-byte block is looked at; its own data is rebuilt as block blockIndex+1, so
        // number, complement and checksum are all checked.
        const std::string_view content = whole ? std::string_view(got).substr(3, 128) : std::string_view();
        const bool good = whole && got == block(static_cast<unsigned>(blockIndex + 1), content);
        file.blockGood.push_back(good);
        if (good)
            file.data.insert(file.data.end(), content.begin(), content.end());
        return good ? ACK : NAK;
    };
    const ReceiverLog log = runReceiver(fd, script);
    file.endedWithEot = log.eots > 0;
    // A CAN where a header belongs arrives as the first byte of afterEnd.
    file.cancelled = !log.afterEnd.empty() && log.afterEnd[0] == CAN;
    return file;
}

std::string runSender(int fd, const std::vector<SendStep>& steps, bool drain) {
    std::string got;
    for (const SendStep& step : steps) {
        // A step with expect 0 writes without waiting; a wrong byte stops the run but stays in the
        // result.
        if (step.expect != 0) {
            const std::string reply = test::readExactly(fd, 1, 5s);
            got += reply;
            if (reply != std::string(1, step.expect))
                break;
        }
        test::writeAll(fd, step.then);
    }
    if (drain)
        got += test::readQuiet(fd, 100ms);
    return got;
}

std::vector<SendStep> plainSend(const std::string& bytes) {
    std::vector<SendStep> steps;
    char expect = NAK;
    // Each 128-byte slice becomes one step: 200 bytes give blocks 1 and 2, the second padded from
    // 72 bytes; empty input gives EOT right after NAK.
    for (std::size_t i = 0; i * 128 < bytes.size(); ++i) {
        steps.push_back({expect, block(i + 1, std::string_view(bytes).substr(i * 128, 128))});
        expect = ACK;
    }
    steps.push_back({expect, std::string(1, EOT)});
    // The last step waits for the ACK of EOT and writes nothing.
    steps.push_back({ACK, ""});
    return steps;
}

} // namespace pf::test::xmodem
