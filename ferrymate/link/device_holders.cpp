/*
 * Searches a /proc-style tree for processes using a device. Lock holders are read from the locks
 * file and matched by device and inode. Openers are found by statting every entry of each
 * process's fd folder. DeviceOpenElsewhere also excuses the caller's own descriptor and any
 * process holding the master of that pseudo-terminal. The scans are capped in processes,
 * descriptors and lock lines, so a huge tree ends the search early rather than stalling it.
 */
#include "ferrymate/link/device_holders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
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
// Shared by every process of one search rather than counted per process: once it is spent, the
// remaining processes are not examined.
constexpr std::size_t kMaxDescriptors = 262144;
// Lines of the locks file read before giving up, whether or not they match.
constexpr std::size_t kMaxLockLines = 65536;

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// The same file, or the same character device under another node.
bool sameDevice(const struct stat& a, const struct stat& b) {
    // Two distinct nodes for one character device compare equal by st_rdev. Any other files must
    // share both device and inode.
    if (S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode))
        return a.st_rdev == b.st_rdev;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<pid_t> parsePid(std::string_view text) {
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    // Rejects names such as "self" or "12a", as well as zero and negative values such as "-5".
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
    // The location is a hex major, a hex minor and a decimal inode: "00:05:87" gives major 0,
    // minor 5, inode 87. These are compared with st_dev and st_ino, the node's own location, not
    // st_rdev.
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
    // Stops at the lock-line cap, at `limit` holders or at end of file. This process and repeats
    // are skipped, since one process may hold several locks.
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
        // Skips "." and "..". Descriptor entries are numbers, so no real entry starts with a dot.
        if (entry->d_name[0] == '.')
            continue;
        // Charged before fstatat, so entries that fail to stat still count against the budget.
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
    // Ends at the process cap, when the shared descriptor budget is spent, or at `limit` holders.
    // Entries that are not numbers, such as "self", still count as seen.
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

// Unix 98 pseudo-terminal slaves: majors 136 to 143, 256 minors each.
constexpr unsigned kFirstPtyMajor = 136;
constexpr unsigned kPtyMajors = 8;

// The index of the pseudo-terminal slave `device` (N of /dev/pts/N), or -1.
long ptyIndex(const struct stat& device) {
    if (!S_ISCHR(device.st_mode))
        return -1;
    const unsigned major = ::major(device.st_rdev);
    if (major < kFirstPtyMajor || major >= kFirstPtyMajor + kPtyMajors)
        return -1;
    // Major 137, minor 5 gives (137 - 136) * 256 + 5 = 261, the N of /dev/pts/261.
    return static_cast<long>((major - kFirstPtyMajor) * 256 + ::minor(device.st_rdev));
}

// /dev/ptmx (or /dev/pts/ptmx), 5:2: what a pseudo-terminal's master is
// opened as.
bool isPtyMultiplexer(const struct stat& file) {
    return S_ISCHR(file.st_mode) && ::major(file.st_rdev) == 5 && ::minor(file.st_rdev) == 2;
}

// The "tty-index:" of a descriptor's fdinfo: the pseudo-terminal whose master
// it is; -1 for any other file.
long masterIndex(const std::filesystem::path& procRoot, pid_t pid, const char* fd) {
    std::ifstream info(procRoot / std::to_string(pid) / "fdinfo" / fd);
    std::string line;
    for (int lines = 0; lines < 64 && std::getline(info, line); ++lines)
        if (line.starts_with("tty-index:"))
            return std::strtol(line.c_str() + 10, nullptr, 10);
    return -1;
}

// What one process does with the line: uses it (has it open, other than
// through `ownFd` of this process) and whether it holds the pseudo-terminal's
// master.
struct LineUse {
    bool opened = false;
    bool ownsMaster = false;
};

LineUse lineUseOf(const std::filesystem::path& procRoot, pid_t pid, const struct stat& device, long index,
                  int ownFd, std::size_t& budget) {
    LineUse use;
    const std::string folder = (procRoot / std::to_string(pid) / "fd").string();
    DirHandle fds(::opendir(folder.c_str()));
    if (!fds)
        return use; // gone, or another user's process
    // Only in this process is the descriptor `ownFd` excused. The same device open through any
    // other descriptor here still counts.
    const bool self = pid == ::getpid();
    while (budget > 0) {
        const dirent* entry = ::readdir(fds.get());
        if (!entry)
            break;
        if (entry->d_name[0] == '.')
            continue;
        --budget;
        struct stat status {};
        if (::fstatat(::dirfd(fds.get()), entry->d_name, &status, 0) != 0)
            continue;
        if (sameDevice(status, device)) {
            // Compares names as text: ownFd 7 matches the entry "7".
            if (!(self && std::to_string(ownFd) == entry->d_name))
                use.opened = true;
        } else if (index >= 0 && isPtyMultiplexer(status) &&
                   masterIndex(procRoot, pid, entry->d_name) == index) {
            use.ownsMaster = true;
        }
    }
    return use;
}

} // namespace

bool DeviceOpenElsewhere(const std::string& devicePath, int ownFd, const std::filesystem::path& procRoot) {
    struct stat device {};
    if (devicePath.empty() || ::stat(devicePath.c_str(), &device) != 0)
        return false;
    // Gives -1 for anything that is not a pty slave, which turns off the master check in
    // lineUseOf.
    const long index = ptyIndex(device);
    DirHandle processes(::opendir(procRoot.c_str()));
    if (!processes)
        return false;
    std::size_t budget = kMaxDescriptors;
    for (std::size_t seen = 0; seen < kMaxProcesses && budget > 0; ++seen) {
        const dirent* entry = ::readdir(processes.get());
        if (!entry)
            break;
        if (const auto pid = parsePid(entry->d_name)) {
            const LineUse use = lineUseOf(procRoot, *pid, device, index, ownFd, budget);
            // A process with the line open that also holds its master is the far end and does not
            // count. The first other opener ends the scan with true.
            if (use.opened && !use.ownsMaster)
                return true;
        }
    }
    return false;
}

std::vector<DeviceHolder> FindDeviceHolders(const std::string& devicePath, std::size_t limit,
                                            const std::filesystem::path& procRoot) {
    std::vector<DeviceHolder> holders;
    struct stat device {};
    if (devicePath.empty() || ::stat(devicePath.c_str(), &device) != 0)
        return holders;
    addLockHolders(procRoot, device, limit, holders);
    // Openers are searched only when no lock holder was found, so one result never mixes the two
    // kinds.
    if (holders.empty())
        addOpeners(procRoot, device, limit, holders);
    return holders;
}

} // namespace pf
