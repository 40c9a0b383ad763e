// Ferrymate's main window receiving one cartridge file, as the receive
// button does: the CPU time and the voluntary context switches (the times
// the process went to sleep and was woken) of the whole process during the
// receive, the wall time, and the size. Run by bench/transfer_costs.sh.
//   window_receive_bench DEVICE NAME FOLDER
// DEVICE: the cartridge's serial device (at 38400 baud); NAME: a file of
// /rom0; FOLDER: the PC folder to receive into. Prints "cpu_s wakeups
// seconds bytes".

#include "ferrymate/link/message_pump.h"
#include "ferrymate/link/port_names.h"
#include "ferrymate/window/main_frm.h"
#include "ferrymate/window/message_box_prompt.h"
#include "tests/support/named_child.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Says every message on standard error and answers every question Yes.
class YesPrompt final : public pf::Prompt {
  public:
    void message(std::string_view text) override { say(text); }
    bool confirm(std::string_view) override { return true; }
    bool askYesNo(std::string_view, std::string_view) override { return true; }
    void reportError(std::string_view text) override { say(text); }
    int said = 0;

  private:
    void say(std::string_view text) {
        ++said;
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
};

struct Usage {
    double cpu = 0;
    long wakeups = 0;
};

Usage usageNow() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_nvcsw};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: window_receive_bench DEVICE NAME FOLDER\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    pf::SetMessagePump([] { QCoreApplication::processEvents(); });
    QTemporaryDir work;
    YesPrompt prompt;
    pf::TMainFrm window(pf::SettingsStore(work.filePath(QStringLiteral("Ferrymate.conf")).toStdString()),
                        prompt);
    window.show();
    pf::SetPortDevice("COM1", argv[1]);
    window.ConnectClick();
    if (!window.connected())
        return 1;
    pf::test::child<QLineEdit>(window, "LocalDirEdit")->setText(QString::fromLocal8Bit(argv[3]));
    window.LocalFileListRefreshClick();
    const QString name = QString::fromLocal8Bit(argv[2]);
    auto* remoteView = pf::test::child<QTreeWidget>(window, "RemoteFileView");
    for (int row = 0; row < remoteView->topLevelItemCount(); ++row)
        remoteView->topLevelItem(row)->setSelected(remoteView->topLevelItem(row)->text(0) == name);

    QElapsedTimer clock;
    const Usage before = usageNow();
    clock.start();
    window.RecvButtonClick();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const Usage after = usageNow();
    if (prompt.said > 0)
        return 1;
    const QFileInfo received(QString::fromLocal8Bit(argv[3]) + QStringLiteral("/") + name +
                             QStringLiteral(".vx"));
    std::printf("%.3f %ld %.3f %lld\n", after.cpu - before.cpu, after.wakeups - before.wakeups, seconds,
                static_cast<long long>(received.size()));
    window.DisconnectClick();
    return 0;
}
