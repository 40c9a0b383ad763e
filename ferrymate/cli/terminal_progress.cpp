#include "ferrymate/cli/terminal_progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace pf::ferry {
namespace {

int terminalWidth() {
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col >= 40)
        return size.ws_col;
    return 80;
}

std::string bytesText(std::uint64_t bytes) {
    char text[32];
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
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

void writeError(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

} // namespace

std::string ProgressLine(std::string_view label, const TransferProgress& progress,
                         std::chrono::milliseconds elapsed, int width) {
    // The last block is filled up to 128 bytes: count no more than the file.
    const std::uint64_t done =
        progress.totalBytes > 0 ? std::min(progress.bytesDone(), progress.totalBytes) : progress.bytesDone();
    const std::uint64_t whole = std::max<std::uint64_t>(progress.totalBytes, 1);
    const int percent = static_cast<int>(std::min<std::uint64_t>(done * 100 / whole, 100));
    TransferProgress timed = progress;
    timed.elapsed = elapsed;
    const double speed = timed.bytesPerSecond();
    const auto left = timed.timeLeft();
    const std::string figures = " " + std::to_string(percent) + "% " + bytesText(done) + "/" +
                                bytesText(progress.totalBytes) + " " +
                                bytesText(static_cast<std::uint64_t>(speed)) + "/s " +
                                (left ? timeText(left->count()) : std::string("-:--")) + " left";
    // The label takes a third of the line at most; the bar what is left.
    const std::size_t labelRoom = static_cast<std::size_t>(std::max(width / 3, 8));
    std::size_t labelEnd = std::min(label.size(), labelRoom);
    while (labelEnd > 0 && labelEnd < label.size() &&
           (static_cast<unsigned char>(label[labelEnd]) & 0xC0) == 0x80)
        --labelEnd; // not inside a UTF-8 character
    std::string shownLabel(label.substr(0, labelEnd));
    const int barRoom = width - 1 - static_cast<int>(labelRoom) - static_cast<int>(figures.size()) - 3;
    const int barWidth = std::clamp(barRoom, 0, 40);
    std::string bar;
    if (barWidth > 0) {
        const int filled = barWidth * percent / 100;
        bar = " [" + std::string(static_cast<std::size_t>(filled), '#') +
              std::string(static_cast<std::size_t>(barWidth - filled), '.') + "]";
    }
    return shownLabel + bar + figures;
}

void TerminalProgress::startFile(std::string_view label, int) {
    endLine();
    m_label = label;
    m_start = std::chrono::steady_clock::now();
}

void TerminalProgress::update(const TransferProgress& progress) {
    if (!m_enabled)
        return;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start);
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
