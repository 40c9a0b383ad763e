#pragma once
// The window's side of the operating-system upgrade and backup: the file
// dialogs OSLoadDialog and OSSaveDialog (each keeps the folder and name last
// chosen), the serial settings dialog's port and speed, TOSProgressFrm as
// the progress display, and the status bar.

#include "ferrymate/operations/display_pace.h"
#include "ferrymate/operations/os_transfer_operation.h"
#include "ferrymate/operations/progress_sink.h"

#include <functional>

class QFileDialog;
class QWidget;

namespace pf {

class CommandActivity;
class StatusPanels;
class TCommSettingFrm;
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

class OsTransferWindow final : public OsTransferUi {
  public:
    OsTransferWindow(QWidget* owner, std::function<void(bool)> enableWindow, TCommSettingFrm& settings,
                     TOSProgressFrm& progress, StatusPanels& status, CommandActivity& activity,
                     std::filesystem::path portSettingsFile);

    QFileDialog* OSLoadDialog = nullptr;
    QFileDialog* OSSaveDialog = nullptr;

    void setWindowEnabled(bool enabled) override { m_enableWindow(enabled); }
    std::optional<std::filesystem::path> chooseImage(OsTransfer kind) override;
    CommPortSettings serialSettings() override;
    ProgressSink& osProgress() override { return m_progress; }
    void showStatus(std::string_view text) override;
    CommandActivity* commandActivity() override { return &m_activity; }
    std::filesystem::path portSettingsFile() override { return m_portSettingsFile; }

  private:
    std::function<void(bool)> m_enableWindow;
    TCommSettingFrm& m_settings;
    OsProgressDisplay m_progress;
    StatusPanels& m_status;
    CommandActivity& m_activity;
    std::filesystem::path m_portSettingsFile;
};

} // namespace pf
