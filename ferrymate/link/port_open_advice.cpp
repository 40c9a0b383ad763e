/*
 * Turns a CommOpenException into a message: one line naming the port, its device and the reason,
 * then advice chosen by the kind of failure. The advice draws on the device's owner and mode, the
 * user's groups, the processes holding the device, the discovered serial devices, and where the
 * port's mapping came from. The audience set with SetPortAdviceAudience is a global read on each
 * call and decides whether advice points at the port option or at the settings.
 */
#include "ferrymate/link/port_open_advice.h"

#include "ferrymate/link/device_holders.h"
#include "ferrymate/link/port_hints.h"
#include "ferrymate/link/port_names.h"
#include "ferrymate/link/port_open_texts.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace pf {
namespace {

namespace texts = port_open_texts;

PortAdviceAudience g_audience = PortAdviceAudience::Window;

// A terminal's user learns where to choose from the advice that follows.
std::string_view afterDeviceList() {
    // For the window this is empty, so MissingDeviceHint ends with its dialog wording.
    return g_audience == PortAdviceAudience::Terminal ? texts::kEndOfList : std::string_view();
}

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts)
        text += part;
    return text;
}

// "<why> (<system's words>)", the step added where the why is vague.
std::string reasonText(const CommOpenException& error) {
    const std::string words = " (" + error.SystemReason() + ")";
    const std::string wordsAndStep = " (" + error.SystemReason() + ", " + error.Step() + ")";
    switch (error.Failure()) {
    case PortOpenFailure::NoDevice:
        return std::string(texts::kWhyNoDevice);
    case PortOpenFailure::Missing:
        return joined({texts::kWhyMissing, words});
    case PortOpenFailure::Permission:
        return joined({texts::kWhyPermission, words});
    case PortOpenFailure::Busy:
        return joined({texts::kWhyBusy, words});
    case PortOpenFailure::NotTerminal:
        return joined({texts::kWhyNotTerminal, words});
    case PortOpenFailure::Settings:
        return joined({texts::kWhySettings, wordsAndStep});
    // Other, and any value not listed, gets the Other reason with its step.
    case PortOpenFailure::Other:
        break;
    }
    return joined({texts::kWhyOther, wordsAndStep});
}

// A new line with where the port's device is changed; nothing for a device
// path given as the port name, which no mapping holds.
std::string changeDeviceAdvice(const std::string& portName, const std::filesystem::path& settingsFile) {
    if (g_audience == PortAdviceAudience::Terminal)
        return "\n" +
               texts::ChangeWithPortOption(portName, IsComPortName(portName) ? settingsFile.string() : "");
    if (!IsComPortName(portName))
        return {};
    // A command-line mapping holds for this run only, so editing the settings file would not
    // change what this port opens.
    if (PortDeviceOriginOf(portName) == PortDeviceOrigin::CommandLine)
        return "\n" + texts::ChangeOnCommandLine(portName);
    return "\n" + texts::ChangeInSettingsFile(portName, settingsFile.string());
}

// USB adapters come and go, and come back under another name.
bool namesAnAdapter(const std::string& device) {
    // Plain substring tests: both /dev/serial/by-id/... and /dev/serial/by-path/... contain
    // "/serial/by-".
    for (const char* kind : {"ttyUSB", "ttyACM", "/serial/by-"})
        if (device.find(kind) != std::string::npos)
            return true;
    return false;
}

std::string missingAdvice(const std::string& device, const SystemRoots& roots) {
    return std::string(namesAnAdapter(device) ? texts::kDeviceVanished : texts::kDeviceMissing) +
           MissingDeviceHint(roots, afterDeviceList());
}

std::string groupName(gid_t gid) {
    // Falls back to the numeric gid when the group database has no entry for it.
    if (const group* owner = ::getgrgid(gid))
        return owner->gr_name;
    return std::to_string(gid);
}

std::vector<gid_t> processGroups() {
    // The first call with a zero size only counts the groups; a failing call's -1 is clamped to an
    // empty list, and the effective gid is appended in either case.
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    groups.resize(static_cast<std::size_t>(std::max(count, 0)));
    groups.push_back(::getegid());
    return groups;
}

// The kernel's name of the device ("ttyUSB0" for /dev/serial/by-id/...).
std::string kernelName(const std::string& device) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(device, error);
    // When canonical fails, such as for a dangling link, the given path's last part is used
    // instead.
    return (error ? std::filesystem::path(device) : real).filename().string();
}

std::string permissionAdvice(const std::string& device) {
    const std::string change = texts::ChangeDevicePermissions(kernelName(device));
    struct stat status {};
    // Without the device's status only the general advice to change its permissions can be given.
    if (::stat(device.c_str(), &status) != 0)
        return change;
    const std::string group = groupName(status.st_gid);
    switch (choosePermissionRemedy(status.st_mode, status.st_gid, processGroups())) {
    case PermissionRemedy::JoinGroup:
        return texts::JoinGroup(group);
    case PermissionRemedy::RootOnly:
        return std::string(texts::kRootOnly) + change;
    case PermissionRemedy::GroupMayNotUseIt:
        return texts::GroupMayNotReadWrite(group) + change;
    case PermissionRemedy::BitsAllowIt:
        break;
    }
    return texts::BitsAllowIt(device);
}

std::string busyAdvice(const std::string& device, const SystemRoots& roots) {
    // No visible holder leads to the unseen-holder text, which only asks whether ModemManager or
    // brltty runs.
    const std::vector<DeviceHolder> holders = FindDeviceHolders(device, 3, roots.proc);
    if (holders.empty())
        return texts::HeldByUnseenProgram(device) + UnseenHolderHint(roots.proc);
    std::string names;
    for (const DeviceHolder& holder : holders)
        names += (names.empty() ? "" : std::string(texts::kListSeparator)) +
                 texts::HolderName(holder.name, holder.pid);
    return texts::HeldBy(names) + PortGrabberHint(holders);
}

std::string adviceFor(const std::string& portName, const CommOpenException& error,
                      const std::filesystem::path& settingsFile, const SystemRoots& roots) {
    // Built up front, though the Permission and Busy advice leave it out.
    const std::string change = changeDeviceAdvice(portName, settingsFile);
    switch (error.Failure()) {
    case PortOpenFailure::NoDevice:
        return std::string(texts::kNoDeviceSet) + MissingDeviceHint(roots, afterDeviceList()) + change;
    case PortOpenFailure::Missing:
        return missingAdvice(error.Device(), roots) + change;
    case PortOpenFailure::Permission:
        return permissionAdvice(error.Device());
    case PortOpenFailure::Busy:
        return busyAdvice(error.Device(), roots);
    case PortOpenFailure::NotTerminal:
        return std::string(texts::kNotASerialPort) + change;
    case PortOpenFailure::Settings:
    case PortOpenFailure::Other:
        break;
    }
    return std::string(texts::kUnusableAsSerialPort) + change;
}

} // namespace

void SetPortAdviceAudience(PortAdviceAudience audience) {
    g_audience = audience;
}

// Checked in order: world read and write settle it whatever the group; then a root group, then a
// group lacking read or write, then membership. For example, mode 0660 with gid 20 gives
// BitsAllowIt when 20 is among `userGroups` and JoinGroup otherwise; 0600 with gid 20 gives
// GroupMayNotUseIt; 0660 with gid 0 gives RootOnly.
PermissionRemedy choosePermissionRemedy(mode_t mode, gid_t group, std::span<const gid_t> userGroups) {
    if ((mode & (S_IROTH | S_IWOTH)) == (S_IROTH | S_IWOTH))
        return PermissionRemedy::BitsAllowIt;
    if (group == 0)
        return PermissionRemedy::RootOnly;
    if ((mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        return PermissionRemedy::GroupMayNotUseIt;
    if (std::find(userGroups.begin(), userGroups.end(), group) != userGroups.end())
        return PermissionRemedy::BitsAllowIt;
    return PermissionRemedy::JoinGroup;
}

std::string portOpenAdvice(const std::string& portName, const CommOpenException& error,
                           const std::filesystem::path& settingsFile, const SystemRoots& roots) {
    // An exception without a device shows a placeholder text in its place.
    const std::string shown = error.Device().empty() ? std::string(texts::kNoDeviceShown) : error.Device();
    return portName + " = " + shown + ": " + reasonText(error) + "\n" +
           adviceFor(portName, error, settingsFile, roots);
}

std::string portOpenMessage(std::string_view headline, const std::string& portName,
                            const CommOpenException& error, const std::filesystem::path& settingsFile,
                            const SystemRoots& roots) {
    return std::string(headline) + "\n\n" + portOpenAdvice(portName, error, settingsFile, roots);
}

} // namespace pf
