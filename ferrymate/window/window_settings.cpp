/*
 * Reads and writes the main window's settings through a SettingsStore; reads fall back to defaults
 * through value_or. Each group of values goes out as one store write. saveComm also applies
 * changed port devices at once through SetPortDevice before storing them.
 */
#include "ferrymate/window/window_settings.h"

#include "ferrymate/link/port_choices.h"
#include "ferrymate/link/port_names.h"
#include "ferrymate/link/stored_port_devices.h"
#include "ferrymate/operations/prompt_interface.h"

#include <QDir>

#include <system_error>
#include <utility>

namespace pf {

WindowSettings::WindowSettings(SettingsStore store, Prompt& prompt)
    : m_store(std::move(store)), m_prompt(prompt) {}

std::int32_t WindowSettings::readInteger(const char* name, std::int32_t fallback) const {
    return m_store.readInteger(name).value_or(fallback);
}

QRect WindowSettings::placement(QSize designSize) const {
    return {readInteger("Left", 100), readInteger("Top", 100), readInteger("Width", designSize.width()),
            readInteger("Height", designSize.height())};
}

QString WindowSettings::location() const {
    const std::string stored = m_store.readString("Location").value_or(std::string());
    std::error_code error;
    // An empty, missing or uncheckable path falls back to the home folder; the error_code overload
    // reports failure as false instead of throwing.
    if (!stored.empty() && std::filesystem::exists(std::filesystem::path(stored), error))
        return QString::fromStdString(stored);
    return QDir::homePath();
}

int WindowSettings::commPortIndex() const {
    return readInteger("CommPort", 0);
}

int WindowSettings::baudRateIndex() const {
    return readInteger("BaudRate", 0);
}

void WindowSettings::applyStoredPortDevices() {
    const auto missing = ApplyStoredPortDevices(m_store);
    // Nothing is written when every device was already stored.
    if (missing.empty())
        return;
    try {
        m_store.write(missing);
    } catch (const SettingsWriteError&) {
    }
}

void WindowSettings::saveWindow(const QRect& outerBounds, const QString& location) {
    try {
        m_store.write({{"Location", location.toStdString()},
                       {"Top", outerBounds.top()},
                       {"Left", outerBounds.left()},
                       {"Width", outerBounds.width()},
                       {"Height", outerBounds.height()}});
    } catch (const SettingsWriteError& error) {
        m_prompt.reportError(error.what());
    }
}

void WindowSettings::saveComm(int commPortIndex, int baudRateIndex,
                              const std::vector<std::string>& chosenDevices) {
    try {
        const std::vector<std::string> before = CurrentPortDevices();
        std::vector<std::pair<std::string, SettingsStore::Value>> changed;
        // Only indices present in both lists are compared. Index 2 names COM3, for example.
        for (std::size_t i = 0; i < chosenDevices.size() && i < before.size(); ++i) {
            if (chosenDevices[i] == before[i])
                continue;
            const std::string name = "COM" + std::to_string(i + 1);
            SetPortDevice(name, chosenDevices[i]);
            changed.emplace_back(name, chosenDevices[i]);
        }
        // The devices are written before the indices, so a failed device write leaves the indices
        // unwritten.
        if (!changed.empty())
            m_store.write(changed);
        m_store.write({{"CommPort", commPortIndex}, {"BaudRate", baudRateIndex}});
    } catch (const SettingsWriteError& error) {
        m_prompt.reportError(error.what());
    }
}

} // namespace pf
