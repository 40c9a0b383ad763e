#include "ferrymate/link/device_holders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

namespace pf {
namespace {

// Bounds of the search, far above a desktop's few hundred processes and few
// tens of thousands of open files.
constexpr std::size_t kMaxProcesses = 32768;
constexpr std::size_t kMaxDescriptors = 262144;
constexpr std::size_t kMaxLockLines = 65536;

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// The same file, or the same character device under another node.
bool sameDevice(const struct stat& a, const struct stat& b) {
    if (S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode))
        return a.st_rdev == b.st_rdev;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<pid_t> parsePid(std::string_view text) {
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    if (error != std::errc() || end != text.data() + text.size() || pid <= 0)
        return std::nullopt;
    return pid;
}

std::string commandName(const std::filesystem::path& procRoot, pid_t pid) {
    std::ifstream in(procRoot / std::to_string(pid) / "comm");
    std::string name;
    std::getline(in, name);
    return name;
}

bool alreadyListed(const std::vector<DeviceHolder>& holders, pid_t pid) {
    return std::any_of(holders.begin(), holders.end(), [&](const DeviceHolder& h) { return h.pid == pid; });
}

// One /proc/locks line: "1: FLOCK  ADVISORY  WRITE 1234 00:05:87 0 EOF";
// waiting requests carry "->" after the number and hold nothing.
std::optional<pid_t> lockHolderOf(const std::string& line, const struct stat& device) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, pid, where;
    fields >> number >> kind;
    if (kind == "->")
        return std::nullopt;
    fields >> mode >> access >> pid >> where;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(where.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3)
        return std::nullopt;
    if (major != ::major(device.st_dev) || minor != ::minor(device.st_dev) || inode != device.st_ino)
        return std::nullopt;
    return parsePid(pid);
}

void addLockHolders(const std::filesystem::path& procRoot, const struct stat& device, std::size_t limit,
                    std::vector<DeviceHolder>& holders) {
    std::ifstream in(procRoot / "locks");
    std::string line;
    for (std::size_t read = 0; read < kMaxLockLines && holders.size() < limit && std::getline(in, line);
         ++read)
        if (const auto pid = lockHolderOf(line, device);
            pid && *pid != ::getpid() && !alreadyListed(holders, *pid))
            holders.push_back({*pid, commandName(procRoot, *pid)});
}

// True when one of the process's open files is the device. Counts the
// descriptors looked at against `budget`.
bool hasOpen(const std::filesystem::path& procRoot, pid_t pid, const struct stat& device,
             std::size_t& budget) {
    const std::string folder = (procRoot / std::to_string(pid) / "fd").string();
    DirHandle fds(::opendir(folder.c_str()));
    if (!fds)
        return false; // gone, or another user's process
    while (budget > 0) {
        const dirent* entry = ::readdir(fds.get());
        if (!entry)
            return false;
        if (entry->d_name[0] == '.')
            continue;
        --budget;
        struct stat status {};
        if (::fstatat(::dirfd(fds.get()), entry->d_name, &status, 0) == 0 && sameDevice(status, device))
            return true;
    }
    return false;
}

void addOpeners(const std::filesystem::path& procRoot, const struct stat& device, std::size_t limit,
                std::vector<DeviceHolder>& holders) {
    DirHandle processes(::opendir(procRoot.c_str()));
    if (!processes)
        return;
    std::size_t budget = kMaxDescriptors;
    for (std::size_t seen = 0; seen < kMaxProcesses && budget > 0 && holders.size() < limit; ++seen) {
        const dirent* entry = ::readdir(processes.get());
        if (!entry)
            return;
        const auto pid = parsePid(entry->d_name);
        if (pid && *pid != ::getpid() && hasOpen(procRoot, *pid, device, budget) &&
            !alreadyListed(holders, *pid))
            holders.push_back({*pid, commandName(procRoot, *pid)});
    }
}

} // namespace

std::vector<DeviceHolder> FindDeviceHolders(const std::string& devicePath, std::size_t limit,
                                            const std::filesystem::path& procRoot) {
    std::vector<DeviceHolder> holders;
    struct stat device {};
    if (devicePath.empty() || ::stat(devicePath.c_str(), &device) != 0)
        return holders;
    addLockHolders(procRoot, device, limit, holders);
    if (holders.empty())
        addOpeners(procRoot, device, limit, holders);
    return holders;
}

} // namespace pf
