// Times Ferrymate's main window: construction to the first shown window, and
// listing and filling the PC view with a folder of N files (icons included),
// best and median of RUNS. Run by bench/window.sh.

#include "ferrymate/window/main_frm.h"
#include "ferrymate/window/message_box_prompt.h"
#include "tests/support/named_child.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Declines every question and prints only errors, on standard error, so that no dialog stops the
// timed runs.
class SilentPrompt final : public pf::Prompt {
  public:
    void message(std::string_view) override {}
    bool confirm(std::string_view) override { return false; }
    bool askYesNo(std::string_view, std::string_view) override { return false; }
    void reportError(std::string_view text) override {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
};

// Sorts a copy of the times: the first value is the best and the middle one the median. The vector
// must hold at least one value.
void report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s best %8.1f ms   median %8.1f ms\n", what, ms.front(), ms[ms.size() / 2]);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The defaults are 10000 files and 5 runs.
    const int files = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir work;
    const QString folder = work.filePath(QStringLiteral("many"));
    QDir().mkpath(folder);
    const char* kinds[] = {"txt", "png", "vx", "bin", "c", "h", "wav", "bmp"};
    for (int i = 0; i < files; ++i) {
        // The number is zero-padded to five digits and the extension cycles through the eight
        // kinds; for example, i = 42 gives file00042.c, since 42 % 8 = 4.
        QFile file(folder + QStringLiteral("/file%1.%2").arg(i, 5, 10, QLatin1Char('0')).arg(kinds[i % 8]));
        file.open(QIODevice::WriteOnly);
        // File sizes cycle from 0 to 2999 bytes.
        file.write(QByteArray(i % 3000, 'x'));
    }
    SilentPrompt prompt;
    std::vector<double> startup, fill;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        // A new window is built in each run, with its settings file in the temporary folder, so
        // start-up is timed from construction.
        pf::TMainFrm window(
            pf::SettingsStore(work.filePath(QStringLiteral("cfg/Ferrymate.conf")).toStdString()), prompt);
        window.show();
        // Runs the events queued by show() inside the timed span.
        QCoreApplication::processEvents();
        startup.push_back(clock.nsecsElapsed() / 1e6);

        pf::test::child<QLineEdit>(window, "LocalDirEdit")->setText(folder);
        clock.restart();
        window.LocalFileListRefreshClick();
        QCoreApplication::processEvents();
        fill.push_back(clock.nsecsElapsed() / 1e6);
        const int rows = pf::test::child<QTreeWidget>(window, "LocalFileView")->topLevelItemCount();
        // The check expects one row more than the number of files written.
        if (rows != files + 1)
            std::fprintf(stderr, "unexpected row count %d\n", rows);
    }
    report("start-up to the first shown window", startup);
    char label[64];
    std::snprintf(label, sizeof label, "PC view filled with %d files (icons)", files);
    report(label, fill);
    return 0;
}
