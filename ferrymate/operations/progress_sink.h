#pragma once
// Where a transfer's progress goes: the window's progress dialog (bar,
// Cancel, bytes, speed, time left), the command line's progress line, or a
// test's recorder. A ProgressBinding connects it to an XMODEM engine for one
// transfer.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace pf {

// The state of one transfer after a block.
struct TransferProgress {
    int blocks = 0;                       // 128-byte blocks done (the bar's position)
    int maximum = 0;                      // the bar's maximum
    std::uint64_t totalBytes = 0;         // the file's size as listed
    std::chrono::milliseconds elapsed{0}; // since the binding was made

    std::uint64_t bytesDone() const;
    // Bytes a second so far; 0 before the first millisecond.
    double bytesPerSecond() const;
    // At the speed so far; nullopt while the speed is unknown.
    std::optional<std::chrono::seconds> timeLeft() const;
};

class ProgressSink {
  public:
    virtual ~ProgressSink() = default;

    // Shows the progress display without blocking (it stays up between the
    // files of one run).
    virtual void show() = 0;
    // A new file: its label (UTF-8) and the bar's maximum, position 0.
    virtual void startFile(std::string_view label, int maximum) = 0;
    // After every block of the bound transfer.
    virtual void update(const TransferProgress& progress) = 0;
    // The run is over: position 0, display closed.
    virtual void close() = 0;

    // The display's Cancel: stops the bound transfer; nothing when none is
    // bound.
    void cancel() {
        if (m_cancel)
            m_cancel();
    }
    void setCancelHandler(std::function<void()> handler) { m_cancel = std::move(handler); }
    // Whether a transfer is bound, so that cancel() reaches it.
    bool cancellable() const { return static_cast<bool>(m_cancel); }

  private:
    std::function<void()> m_cancel;
};

} // namespace pf
