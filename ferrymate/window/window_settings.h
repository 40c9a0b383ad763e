#pragma once
// The main window's stored settings: its placement ("Top", "Left",
// "Width", "Height": the client area's position and the outer size), the
// PC folder ("Location"), the serial settings dialog's choices ("CommPort",
// "BaudRate") and the device each COMn stands for. A value missing or of
// the wrong type reads as its default. A write that fails is reported
// through the prompt (the program goes on); the devices written at start
// fail silently, as they are only there for the user to find.

#include "ferrymate/platform/settings_store.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pf {

class Prompt;

class WindowSettings {
  public:
    WindowSettings(SettingsStore store, Prompt& prompt);

    // The settings file, named where the user changes a port's device.
    const std::filesystem::path& path() const { return m_store.path(); }
    // Why the settings file was ignored (it could not be read); nullopt
    // when it was read.
    const std::optional<std::string>& problem() const { return m_store.problem(); }

    // The stored placement: left and top default to 100, the outer size
    // to `designSize`.
    QRect placement(QSize designSize) const;
    // The stored PC folder when it still exists; else the home folder.
    QString location() const;
    // The serial settings dialog's stored indices (0 when missing).
    int commPortIndex() const;
    int baudRateIndex() const;

    // Applies the stored devices of COM1..COM5 and writes the defaults of
    // those missing, so that the user finds where to change them.
    void applyStoredPortDevices();
    // Stores the placement and the PC folder, as the window closes.
    void saveWindow(const QRect& outerBounds, const QString& location);
    // Stores the serial settings dialog's choices after its OK: the devices
    // chosen for COM1..COM5 where they changed (applied at once), then the
    // port and speed indices.
    void saveComm(int commPortIndex, int baudRateIndex, const std::vector<std::string>& chosenDevices);

  private:
    std::int32_t readInteger(const char* name, std::int32_t fallback) const;

    SettingsStore m_store;
    Prompt& m_prompt;
};

} // namespace pf
