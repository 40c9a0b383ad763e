#pragma once
// The window's display of file transfers: TProgressFrm driven as a progress
// sink. The bar and the line of bytes, speed and time left follow the
// transfer about four times a second (and at its last block; see
// display_pace.h), so a fast line is not slowed by redrawing; the link's
// waits repaint them as they pump the window's events.

#include "ferrymate/operations/display_pace.h"
#include "ferrymate/operations/progress_sink.h"

#include <QString>

namespace pf {

class TProgressFrm;

// "1,280 / 25,600 バイト" and, on a second line, "3.75Kバイト/秒　残り 0:07":
// bytes done (at most the file's size), the speed so far and the time left
// at that speed; the second line is left out until the first block has
// taken measurable time. Two short lines fit the dialog with whole numbers.
QString progressDetailsText(const TransferProgress& progress);

class ProgressDisplay final : public ProgressSink {
  public:
    // Cancel of `form` cancels the bound transfer.
    explicit ProgressDisplay(TProgressFrm& form);

    void show() override;
    void startFile(std::string_view label, int maximum) override;
    void update(const TransferProgress& progress) override;
    void close() override;

  private:
    TProgressFrm& m_form;
    DisplayPace m_pace;
};

} // namespace pf
