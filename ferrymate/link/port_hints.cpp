#include "ferrymate/link/port_hints.h"

#include "ferrymate/link/serial_port_discovery.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

namespace pf {
namespace {

namespace fs = std::filesystem;

// Bound of the process scan, far above a desktop's few hundred processes.
constexpr int kMaxProcesses = 32768;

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

const char* const kBrlttyAdvice =
    "点字ディスプレイを使わないなら brltty を削除してください (sudo apt remove brltty)。";

} // namespace

bool ProgramRuns(const std::string& program, const fs::path& procRoot) {
    std::error_code error;
    fs::directory_iterator entries(procRoot, error);
    for (int seen = 0; !error && entries != fs::directory_iterator() && seen < kMaxProcesses;
         entries.increment(error), ++seen) {
        if (!isPidFolder(entries->path()))
            continue;
        std::ifstream comm(entries->path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == program)
            return true;
    }
    return false;
}

std::string MissingDeviceHint(const SystemRoots& roots) {
    const std::vector<SerialDevice> found = DiscoverSerialPorts(roots);
    std::string hint;
    if (found.empty()) {
        hint = "シリアルデバイスは一つも見つかりません。";
    } else {
        hint = "いま接続されているシリアルデバイス: ";
        for (std::size_t i = 0; i < found.size(); ++i)
            hint += (i == 0 ? "" : "、") + found[i].Description();
        hint += "。「シリアルポート設定」で選べます。";
    }
    if (ProgramRuns("brltty", roots.proc))
        hint += "brltty が動いています。brltty は一部の USB シリアルアダプタ (CH340/CH341 など) "
                "を点字ディスプレイと"
                "見なして取り込み、差し込んだ直後にそのデバイスを消してしまいます。" +
                std::string(kBrlttyAdvice);
    return hint;
}

std::string PortGrabberHint(const std::vector<DeviceHolder>& holders) {
    if (heldBy(holders, "ModemManager"))
        return "ModemManager は差し込まれた USB "
               "シリアルアダプタをモデムとして数秒間調べます。少し待ってからもう一度"
               "接続してください。毎回起きるなら ModemManager を止めるか (sudo systemctl stop "
               "ModemManager)、udev "
               "規則の ENV{ID_MM_DEVICE_IGNORE}=\"1\" でこのアダプタを無視させてください。";
    if (heldBy(holders, "brltty"))
        return "brltty がこのデバイスを点字ディスプレイとして使っています。" + std::string(kBrlttyAdvice);
    return {};
}

} // namespace pf
