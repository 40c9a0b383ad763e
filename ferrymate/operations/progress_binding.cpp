/*
 * Derives progress figures from block counts. It also ties an XMODEM engine's block callback and a
 * sink's Cancel together for the lifetime of one binding object.
 */
#include "ferrymate/operations/progress_binding.h"

#include "ferrymate/link/xmodem2.h"
#include "ferrymate/link/xmodem_packet.h"
#include "ferrymate/operations/progress_sink.h"

#include <algorithm>
#include <limits>

namespace pf {

int progressBlocks(std::int64_t bytes) {
    if (bytes <= 0)
        return 0;
    // The count is clamped to the largest int, so a very large size cannot wrap the bar's maximum.
    return static_cast<int>(std::min<std::uint64_t>(blocksOf(static_cast<std::uint64_t>(bytes)),
                                                    std::numeric_limits<int>::max()));
}

std::uint64_t TransferProgress::bytesDone() const {
    // The last block counts in full, so this can exceed the file size; timeLeft clamps the rest at
    // 0.
    return static_cast<std::uint64_t>(blocks) * 128;
}

double TransferProgress::bytesPerSecond() const {
    if (elapsed.count() <= 0)
        return 0;
    // elapsed is in milliseconds: 12800 bytes after 2000 ms gives 6400 bytes a second.
    return static_cast<double>(bytesDone()) * 1000.0 / static_cast<double>(elapsed.count());
}

std::optional<std::chrono::seconds> TransferProgress::timeLeft() const {
    const double speed = bytesPerSecond();
    if (speed <= 0)
        return std::nullopt;
    const std::uint64_t done = bytesDone();
    const std::uint64_t rest = totalBytes > done ? totalBytes - done : 0;
    // The result is rounded to the nearest second: 1000 bytes left at 400 bytes a second is 2.5,
    // which gives 3.
    return std::chrono::seconds(static_cast<std::int64_t>(static_cast<double>(rest) / speed + 0.5));
}

ProgressBinding::ProgressBinding(TXModem2& engine, ProgressSink& sink, int maximum, std::uint64_t totalBytes)
    : m_engine(engine), m_sink(sink), m_maximum(maximum), m_totalBytes(totalBytes),
      m_start(CurrentLinkClock().now()) {
    // The lambda captures this, so the destructor clears the callback before the binding's members
    // go.
    m_engine.SetProgressCallback([this](TXModem2& transfer) {
        TransferProgress progress;
        progress.blocks = transfer.BlockCount();
        progress.maximum = m_maximum;
        progress.totalBytes = m_totalBytes;
        progress.elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(CurrentLinkClock().now() - m_start);
        m_sink.update(progress);
    });
    m_sink.setCancelHandler([this] { m_engine.RequestCancel(); });
}

ProgressBinding::~ProgressBinding() {
    m_engine.SetProgressCallback({});
    m_sink.setCancelHandler({});
}

} // namespace pf
