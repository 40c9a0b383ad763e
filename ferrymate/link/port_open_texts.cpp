/*
 * Builds the Japanese advice sentences that need a port name, group, device path or process. Each
 * function only joins its arguments with fixed text and returns a new string without touching any
 * state, so callers may use them in any order.
 */
#include "ferrymate/link/port_open_texts.h"

namespace pf::port_open_texts {

std::string ChangeInSettingsFile(const std::string& portName, const std::string& settingsFile) {
    return portName + " が指すデバイスは「シリアルポート設定」か、設定ファイル " + settingsFile + " の \"" +
           portName + "=sz:\" の行で変更できます。";
}

std::string ChangeOnCommandLine(const std::string& portName) {
    return "この実行では " + portName + " のデバイスは設定ファイルではなくコマンドラインの --port " +
           portName +
           "=DEVICE で指定されています。別のデバイスを使うには、その指定を変えて起動し直すか、"
           "「シリアルポート設定」で選んでください。";
}

// An empty settingsFile drops the settings-file sentence and leaves only the ferry ports / --port
// hint; given a port and a path, the file sentence comes first and the hint follows.
std::string ChangeWithPortOption(const std::string& portName, const std::string& settingsFile) {
    const std::string mapping = settingsFile.empty()
                                    ? std::string()
                                    : portName + " が指すデバイスは設定ファイル " + settingsFile + " の \"" +
                                          portName + "=sz:\" の行で変更できます。";
    return mapping + "シリアルデバイスは ferry ports で一覧でき、別のデバイスは --port DEVICE で選べます。";
}

std::string JoinGroup(const std::string& group) {
    return "ユーザをグループ「" + group + "」に加え (sudo adduser $USER " + group +
           ")、ログインし直してください。";
}

std::string GroupMayNotReadWrite(const std::string& group) {
    return "グループ「" + group + "」にはこのデバイスを読み書きする権限がありません。";
}

std::string BitsAllowIt(const std::string& device) {
    return "デバイスの権限ではこのユーザも使えるはずなのに、拒まれました。ls -l " + device + " と getfacl " +
           device + " で権限を確かめてください。";
}

// kernelName is placed unchanged between the quotes of the example udev rule's KERNEL== match.
std::string ChangeDevicePermissions(const std::string& kernelName) {
    return "デバイスの権限を変えてください。例えば /etc/udev/rules.d/99-pocketforge.rules に KERNEL==\"" +
           kernelName +
           "\", GROUP=\"dialout\", MODE=\"0660\" と書き、ユーザをグループ「dialout」に加え "
           "(sudo adduser $USER dialout)、デバイスを差し直してログインし直してください。";
}

// An empty program name shows as kHolderUnknown, so pid 1234 with no name gives "? (プロセス 1234)".
std::string HolderName(const std::string& program, long pid) {
    return (program.empty() ? std::string(kHolderUnknown) : program) + " (プロセス " + std::to_string(pid) +
           ")";
}

std::string HeldBy(const std::string& holderList) {
    return holderList + " がこのポートを使っています。そのプログラムを終了してください。";
}

std::string HeldByUnseenProgram(const std::string& device) {
    return "他のプログラムがこのポートを使っています。そのプログラムを終了してください (sudo fuser -v " +
           device + " で分かります)。";
}

} // namespace pf::port_open_texts
