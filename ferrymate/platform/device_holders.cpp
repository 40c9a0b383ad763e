#include "ferrymate/platform/device_holders.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

namespace pf {
namespace {

namespace fs = std::filesystem;

// Bounds of one scan: a machine with more processes or descriptors than
// this is reported on as far as the scan got.
constexpr int kMaxProcesses = 32768;
constexpr int kMaxDescriptors = 262144;

// The pid a /proc entry stands for, or 0 for the other entries.
int pidOf(const fs::path& entry) {
    const std::string name = entry.filename().string();
    int pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    return error == std::errc() && end == name.data() + name.size() && pid > 0 ? pid : 0;
}

std::string programName(const fs::path& processFolder) {
    std::ifstream file(processFolder / "comm");
    std::string name;
    std::getline(file, name);
    return name.empty() ? std::string("?") : name;
}

// True when one of the process's descriptors is `device`; counts the
// descriptors looked at against `budget`.
bool holds(const fs::path& processFolder, const std::string& device, int& budget) {
    std::error_code error;
    fs::directory_iterator descriptors(processFolder / "fd", error);
    for (; !error && descriptors != fs::directory_iterator() && budget > 0;
         descriptors.increment(error), --budget) {
        std::error_code linkError;
        const fs::path target = fs::read_symlink(descriptors->path(), linkError);
        if (!linkError && target == device)
            return true;
    }
    return false;
}

} // namespace

std::vector<DeviceHolder> FindDeviceHolders(const fs::path& device, const fs::path& procRoot) {
    std::vector<DeviceHolder> holders;
    const std::string wanted = device.string();
    int processes = kMaxProcesses;
    int descriptors = kMaxDescriptors;
    std::error_code error;
    fs::directory_iterator entries(procRoot, error);
    for (; !error && entries != fs::directory_iterator() && processes > 0 && descriptors > 0;
         entries.increment(error)) {
        const int pid = pidOf(entries->path());
        if (pid == 0)
            continue;
        --processes;
        if (holds(entries->path(), wanted, descriptors))
            holders.push_back({pid, programName(entries->path())});
    }
    std::sort(holders.begin(), holders.end(),
              [](const DeviceHolder& a, const DeviceHolder& b) { return a.pid < b.pid; });
    return holders;
}

std::string DescribeHolders(const std::vector<DeviceHolder>& holders) {
    std::string text;
    for (const DeviceHolder& holder : holders) {
        if (!text.empty())
            text += ", ";
        text += holder.program + " (pid " + std::to_string(holder.pid) + ")";
    }
    return text;
}

bool IsKnownPortGrabber(const std::string& program) {
    return program == "ModemManager" || program == "brltty";
}

} // namespace pf
