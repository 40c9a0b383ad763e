/*
 * Draws one progress line per file on standard error, overwritten in place. startFile ends any
 * earlier line and restarts the clock; update throttles redraws and hands the state, the real
 * elapsed time and the terminal width to ProgressLine, which builds the text; close ends the last
 * line. m_drawn ties them: a newline follows only something drawn, so a disabled sink writes
 * nothing.
 */
#include "ferrymate/cli/terminal_progress.h"

#include "ferrymate/cli/table_text.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace pf::ferry {
namespace {

int terminalWidth() {
    winsize size{};
    // Standard error's window size; 80 columns when it is no terminal or reports no width.
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

std::string bytesText(std::uint64_t bytes) {
    char text[32];
    // E.g. 1023 stays "1023 B", 1536 gives "1.5 KB".
    if (bytes < 1024)
        std::snprintf(text, sizeof text, "%llu B", static_cast<unsigned long long>(bytes));
    else if (bytes < 1024 * 1024)
        std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1024.0);
    else
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

std::string timeText(std::int64_t seconds) {
    char text[32];
    // E.g. 125 seconds gives "2:05".
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

void writeError(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    // Flushed so each redraw shows at once.
    std::fflush(stderr);
}

} // namespace

std::string ProgressLine(std::string_view label, const TransferProgress& progress,
                         std::chrono::milliseconds elapsed, int width) {
    // The last block is filled up to 128 bytes: count no more than the file.
    const std::uint64_t done =
        progress.totalBytes > 0 ? std::min(progress.bytesDone(), progress.totalBytes) : progress.bytesDone();
    // At least 1 so that a total of 0 cannot divide by zero.
    const std::uint64_t whole = std::max<std::uint64_t>(progress.totalBytes, 1);
    const int percent = static_cast<int>(std::min<std::uint64_t>(done * 100 / whole, 100));
    // A copy carrying the real elapsed time, so that speed and time left are measured on the real
    // clock.
    TransferProgress timed = progress;
    timed.elapsed = elapsed;
    const auto left = timed.timeLeft();
    const std::string amount =
        " " + std::to_string(percent) + "% " + bytesText(done) + "/" + bytesText(progress.totalBytes);
    const std::string speed = " " + bytesText(static_cast<std::uint64_t>(timed.bytesPerSecond())) + "/s";
    const std::string time = " " + (left ? timeText(left->count()) : std::string("-:--")) + " left";
    // The last column stays free (a terminal that wraps there would scroll).
    // The name takes a third of the line at most; when the bar would be
    // shorter than kShortestBar, the name goes first, then the speed.
    constexpr int kShortestBar = 10;
    const int room = width - 1;
    const std::string shownLabel = CutToWidth(label, std::max(width / 3, 8));
    std::string figures = amount + speed + time;
    std::string line = shownLabel;
    // Recomputed after each drop; e.g. width 80, a label of 10 columns and 40 bytes of figures
    // leave 79 - 10 - 40 - 3 = 26.
    auto barRoom = [&] {
        return room - DisplayWidth(line) - static_cast<int>(figures.size()) - 3; // " [" and "]"
    };
    if (barRoom() < kShortestBar)
        line.clear();
    if (barRoom() < kShortestBar)
        figures = amount + time;
    const int barWidth = std::clamp(barRoom(), 0, 40);
    if (barWidth > 0) {
        // E.g. 26 columns at 50% fill 13 with '#'.
        const int filled = barWidth * percent / 100;
        line += (line.empty() ? "[" : " [") + std::string(static_cast<std::size_t>(filled), '#') +
                std::string(static_cast<std::size_t>(barWidth - filled), '.') + "]";
    }
    // The cut still keeps the line within room when even the bar-less text is too wide.
    return CutToWidth(line + figures, room);
}

void TerminalProgress::startFile(std::string_view label, int) {
    // Leaves the previous file's last line on screen before the new one starts.
    endLine();
    m_label = label;
    m_start = std::chrono::steady_clock::now();
}

void TerminalProgress::update(const TransferProgress& progress) {
    if (!m_enabled)
        return;
    const auto now = std::chrono::steady_clock::now();
    const bool whole = progress.totalBytes > 0 && progress.bytesDone() >= progress.totalBytes;
    // At most kRedrawsPerSecond, and always the last state.
    if (m_drawn && !whole && now - m_lastDrawn < std::chrono::milliseconds(1000 / kRedrawsPerSecond))
        return;
    m_lastDrawn = now;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_start);
    // Carriage return and erase-to-end-of-line draw over the previous state.
    writeError("\r\x1b[K" + ProgressLine(m_label, progress, elapsed, terminalWidth()));
    m_drawn = true;
}

void TerminalProgress::close() {
    endLine();
}

void TerminalProgress::endLine() {
    if (m_drawn)
        writeError("\n");
    m_drawn = false;
}

} // namespace pf::ferry
