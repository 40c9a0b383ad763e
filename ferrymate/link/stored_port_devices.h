#pragma once
// The devices that COM1..COM5 stand for, as the settings file keeps them
// ("COMn=sz:/dev/..."): the window and the command line read the same
// mapping.

#include "ferrymate/platform/settings_store.h"

#include <string>
#include <utility>
#include <vector>

namespace pf {

// Maps every COMn the settings name onto its stored device (see
// port_names.h) and returns the others with their shipped device, for a
// caller that writes them into the file so that the user finds them.
std::vector<std::pair<std::string, SettingsStore::Value>>
ApplyStoredPortDevices(const SettingsStore& settings);

} // namespace pf
