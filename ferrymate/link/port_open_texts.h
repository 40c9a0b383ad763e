#pragma once
// The texts (UTF-8) that tell the user why a serial port could not be opened
// and what to do, in one place. Port-open advice and the hints of the
// machine's serial devices are assembled from these; nothing else words them.

#include <string>
#include <string_view>

namespace pf::port_open_texts {

// The reason line: "<port> = <device>: <why> (<system's words>)".
inline constexpr std::string_view kNoDeviceShown = "(なし)";
inline constexpr std::string_view kWhyNoDevice = "デバイスが割り当てられていません";
inline constexpr std::string_view kWhyMissing = "デバイスがありません";
inline constexpr std::string_view kWhyPermission = "デバイスを使う権限がありません";
inline constexpr std::string_view kWhyBusy = "他のプログラムが使用中です";
inline constexpr std::string_view kWhyNotTerminal = "シリアルポートではありません";
inline constexpr std::string_view kWhySettings = "通信の設定を受け付けません";
inline constexpr std::string_view kWhyOther = "開けません";

// What happened, first sentence of the advice.
inline constexpr std::string_view kNoDeviceSet = "このポートにはデバイスが割り当てられていません。";
inline constexpr std::string_view kDeviceVanished =
    "このデバイスは見つかりません。アダプタが抜かれたか、差し直して別の名前 (ttyUSB1 など) "
    "になったか、ケーブルがつながっていません。";
inline constexpr std::string_view kDeviceMissing = "このデバイスはありません。";
inline constexpr std::string_view kNotASerialPort = "このデバイスはシリアルポートではありません。";
inline constexpr std::string_view kUnusableAsSerialPort = "このデバイスはシリアルポートとして使えません。";

// Where the device of a port is changed.
std::string ChangeInSettingsFile(const std::string& portName, const std::string& settingsFile);
std::string ChangeOnCommandLine(const std::string& portName);
// For a program run in a terminal (ferry): where the port's device is
// chosen there.
std::string ChangeWithPortOption(const std::string& portName, const std::string& settingsFile);

// Permission.
std::string JoinGroup(const std::string& group);
inline constexpr std::string_view kRootOnly = "このデバイスを読み書きできるのは root だけです。";
std::string GroupMayNotReadWrite(const std::string& group);
std::string BitsAllowIt(const std::string& device);
std::string ChangeDevicePermissions(const std::string& kernelName);

// A busy port.
inline constexpr std::string_view kHolderUnknown = "?";
std::string HolderName(const std::string& program, long pid);
std::string HeldBy(const std::string& holderList);
std::string HeldByUnseenProgram(const std::string& device);
inline constexpr std::string_view kListSeparator = "、";

// The machine's serial devices, offered for a missing one.
inline constexpr std::string_view kNoSerialDevices = "シリアルデバイスは一つも見つかりません。";
inline constexpr std::string_view kSerialDevicesThere = "いま接続されているシリアルデバイス: ";
inline constexpr std::string_view kChooseInDialog = "。「シリアルポート設定」で選べます。";
inline constexpr std::string_view kEndOfList = "。";

// Programs known to take USB serial adapters as they appear.
inline constexpr std::string_view kBrlttyRuns =
    "brltty が動いています。brltty は一部の USB シリアルアダプタ (CH340/CH341 など) を点字ディスプレイと"
    "見なして取り込み、差し込んだ直後にそのデバイスを消してしまいます。";
inline constexpr std::string_view kBrlttyHolds =
    "brltty がこのデバイスを点字ディスプレイとして使っています。";
inline constexpr std::string_view kBrlttyAdvice =
    "点字ディスプレイを使わないなら brltty を削除してください (sudo apt remove brltty)。";
inline constexpr std::string_view kModemManagerRuns =
    "ModemManager が動いています。ModemManager は差し込まれたばかりの USB シリアルアダプタを"
    "数秒間開いてモデムかどうか調べます。";
inline constexpr std::string_view kModemManagerProbes =
    "ModemManager は差し込まれた USB シリアルアダプタをモデムとして数秒間調べます。";
inline constexpr std::string_view kModemManagerAdvice =
    "少し待ってからもう一度接続してください。毎回起きるなら ModemManager を止めるか (sudo systemctl stop "
    "ModemManager)、udev 規則の ENV{ID_MM_DEVICE_IGNORE}=\"1\" でこのアダプタを無視させてください。";

} // namespace pf::port_open_texts
