/*
 * Composes the extra text of a port-open failure from what the machine shows: the discovered
 * serial devices, and whether ModemManager or brltty runs or holds the device. ProgramRuns is the
 * shared scan, reading the comm file of each numeric folder under a proc root. MissingDeviceHint
 * always yields text; PortGrabberHint and UnseenHolderHint are empty when neither program is
 * involved.
 */
#include "ferrymate/link/port_hints.h"

#include "ferrymate/link/port_open_texts.h"
#include "ferrymate/link/serial_port_discovery.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

namespace pf {
namespace {

namespace fs = std::filesystem;
namespace texts = port_open_texts;

// Bound of the process scan, far above a desktop's few hundred processes.
constexpr int kMaxProcesses = 32768;

// Only a name that parses whole as a positive decimal number counts, so entries such as "self" or
// "sys" are passed over.
bool isPidFolder(const fs::path& entry) {
    const std::string name = entry.filename().string();
    int pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    return error == std::errc() && end == name.data() + name.size() && pid > 0;
}

bool heldBy(const std::vector<DeviceHolder>& holders, const std::string& program) {
    return std::any_of(holders.begin(), holders.end(),
                       [&](const DeviceHolder& holder) { return holder.name == program; });
}

} // namespace

bool ProgramRuns(const std::string& program, const fs::path& procRoot) {
    std::error_code error;
    fs::directory_iterator entries(procRoot, error);
    // Stops at the first directory error, at the end, or after kMaxProcesses entries; every entry
    // counts towards the bound, not only process folders.
    for (int seen = 0; !error && entries != fs::directory_iterator() && seen < kMaxProcesses;
         entries.increment(error), ++seen) {
        if (!isPidFolder(entries->path()))
            continue;
        std::ifstream comm(entries->path() / "comm");
        std::string name;
        // getline drops the trailing newline, so the comparison is exact; a process that ended
        // during the scan fails to open and is skipped.
        if (std::getline(comm, name) && name == program)
            return true;
    }
    return false;
}

std::string MissingDeviceHint(const SystemRoots& roots, std::string_view afterList) {
    const std::vector<SerialDevice> found = DiscoverSerialPorts(roots);
    std::string hint;
    if (found.empty()) {
        hint = texts::kNoSerialDevices;
    } else {
        hint = texts::kSerialDevicesThere;
        for (std::size_t i = 0; i < found.size(); ++i)
            hint += std::string(i == 0 ? "" : texts::kListSeparator) + found[i].Description();
        // An empty `afterList` falls back to the dialog's wording.
        hint += afterList.empty() ? texts::kChooseInDialog : afterList;
    }
    if (ProgramRuns("brltty", roots.proc))
        hint += std::string(texts::kBrlttyRuns) + std::string(texts::kBrlttyAdvice);
    return hint;
}

std::string PortGrabberHint(const std::vector<DeviceHolder>& holders) {
    // ModemManager is checked first, so when both programs hold the device only its advice is
    // given.
    if (heldBy(holders, "ModemManager"))
        return std::string(texts::kModemManagerProbes) + std::string(texts::kModemManagerAdvice);
    if (heldBy(holders, "brltty"))
        return std::string(texts::kBrlttyHolds) + std::string(texts::kBrlttyAdvice);
    return {};
}

std::string UnseenHolderHint(const std::filesystem::path& procRoot) {
    if (ProgramRuns("ModemManager", procRoot))
        return std::string(texts::kModemManagerRuns) + std::string(texts::kModemManagerAdvice);
    if (ProgramRuns("brltty", procRoot))
        return std::string(texts::kBrlttyRuns) + std::string(texts::kBrlttyAdvice);
    return {};
}

} // namespace pf
