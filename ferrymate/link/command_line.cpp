/*
 * Sends shell command lines and reads reply lines from the port byte by byte. Each reply is cut at
 * its first CR, CAN bytes are dropped, and the silence limit counts from the last byte above NUL.
 * LastPart follows the same bytes in parallel to keep the text after the last CR.
 */
#include "ferrymate/link/command_line.h"

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/link_clock.h"

#include <algorithm>

namespace pf {
namespace {

constexpr int kLF = 0x0A;
constexpr int kCR = 0x0D;
constexpr int kCANByte = 0x18;

} // namespace

int SendCommandLine(TCommPort& port, std::string_view text) {
    // The check runs before the line is built, so an overlong command sends nothing. 510 bytes
    // plus the CR make 511.
    if (text.size() > kCommandLineMax)
        throw CmdArgumentException("コマンド行が長すぎます（510バイトまで）。");
    std::string line(text);
    line.push_back('\r');
    return port.WriteBytes(line.data(), line.size());
}

namespace {

// The text after a line's last CR, kept to its last kReplyLineMax bytes.
class LastPart {
  public:
    explicit LastPart(std::string* text) : m_text(text) {
        if (m_text)
            m_text->clear();
    }
    void take(int value) {
        if (!m_text)
            return;
        // A CR only marks the point. The kept text is cleared when the next byte that is not a CR
        // arrives, so for "abc" CR LF the text stays "abc", since the LF ends the line first.
        if (value == kCR) {
            m_afterCR = true;
            return;
        }
        if (m_afterCR)
            m_text->clear();
        m_afterCR = false;
        // Trims in bulk rather than at every byte. When the text reaches 1022 bytes, all but the
        // last 511 are dropped, and finish cuts the final text back to 511.
        if (m_text->size() >= 2 * kReplyLineMax)
            m_text->erase(0, m_text->size() - kReplyLineMax);
        m_text->push_back(static_cast<char>(value));
    }
    void finish() {
        if (m_text && m_text->size() > kReplyLineMax)
            m_text->erase(0, m_text->size() - kReplyLineMax);
    }

  private:
    std::string* m_text;
    bool m_afterCR = false;
};

} // namespace

void ReadReplyLine(TCommPort& port, std::string& line, const ReadWatch& watch, std::string* lastPart) {
    line.clear();
    LastPart last(lastPart);
    LinkClock& clock = CurrentLinkClock();
    LinkClock::TimePoint lastByte = clock.now();
    bool cut = false; // a CR ends the kept text; the rest of the line is read and dropped
    const TCommPort::WaitCheck waiting = WaitingWatch(watch);
    for (;;) {
        // A wait ends when more than the limit has passed.
        const int value =
            port.ReadByte(lastByte + kReplySilenceLimit + std::chrono::milliseconds(1), waiting);
        if (watch && value >= 0)
            watch(value);
        if (value == kLF) {
            StripLine(line);
            last.finish();
            return;
        }
        // Only bytes above 0 reset the silence timer, so a stream of NUL bytes still times out
        // after 10 s. NUL bytes are never stored.
        if (value > 0) {
            lastByte = clock.now();
            if (value == kCR)
                cut = true;
            else if (!cut && value != kCANByte && line.size() < kReplyLineMax)
                line.push_back(static_cast<char>(value));
            if (value != kCANByte)
                last.take(value);
        }
        if (clock.now() - lastByte > kReplySilenceLimit)
            throw CommTimeoutException();
    }
}

TCommPort::WaitCheck WaitingWatch(const ReadWatch& watch) {
    if (!watch)
        return {};
    // The returned check holds a reference to `watch` and can be used only while `watch` lives.
    return [&watch] { watch(-1); };
}

void StripLine(std::string& line) {
    std::erase_if(line, [](char c) { return c == kCR || c == kLF || c == kCANByte; });
}

} // namespace pf
