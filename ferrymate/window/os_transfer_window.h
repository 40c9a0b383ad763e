#pragma once
// The window's side of the operating-system upgrade and backup: the file
// dialogs OSLoadDialog and OSSaveDialog (each keeps the folder and name last
// chosen) and TOSProgressFrm as the progress display.

#include "ferrymate/operations/display_pace.h"
#include "ferrymate/operations/os_transfer_operation.h"
#include "ferrymate/operations/progress_sink.h"

#include <filesystem>
#include <optional>

class QFileDialog;
class QWidget;

namespace pf {

class TOSProgressFrm;

// TOSProgressFrm as a progress display: the block count, centred on the
// screen, rewritten about four times a second (see display_pace.h).
class OsProgressDisplay final : public ProgressSink {
  public:
    explicit OsProgressDisplay(TOSProgressFrm& form);
    void show() override;
    void startFile(std::string_view label, int maximum) override;
    void update(const TransferProgress& progress) override;
    void close() override;

  private:
    TOSProgressFrm& m_form;
    DisplayPace m_pace;
};

class OsTransferWindow final {
  public:
    OsTransferWindow(QWidget* owner, TOSProgressFrm& progress);

    // The dialog of `kind` (each keeps the folder and name last chosen);
    // nullopt when the user cancelled it.
    std::optional<std::filesystem::path> chooseImage(OsTransfer kind);
    ProgressSink& progress() { return m_progress; }

  private:
    // Children of the owner, found by these object names.
    QFileDialog* OSLoadDialog = nullptr;
    QFileDialog* OSSaveDialog = nullptr;
    OsProgressDisplay m_progress;
};

} // namespace pf
