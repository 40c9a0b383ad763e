// ferrymate: the program. Parses the few options, sets up the application
// and shows the main window.

#include "ferrymate/link/ferrymate_version.h"
#include "ferrymate/link/message_pump.h"
#include "ferrymate/link/port_names.h"
#include "ferrymate/platform/settings_store.h"
#include "ferrymate/window/application_setup.h"
#include "ferrymate/window/close_on_signals.h"
#include "ferrymate/window/main_frm.h"
#include "ferrymate/window/message_box_prompt.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace {

// Printed whole by --help; it only states the port defaults, settings path and log limit, and
// nothing here enforces them.
constexpr const char* kHelp = R"HELP(Usage: ferrymate [--port COMn=DEVICE]... [--connect]
Ferrymate, the PC side of the Pocketforge cartridge: a PC folder on the left,
a cartridge area on the right, connected over a serial line.

  --port COMn=DEVICE  use DEVICE (for example /dev/ttyUSB0 or a pseudo-
                      terminal) for COMn during this run only.
  --connect           connect as soon as the window is shown, as the menu
                      entry "接続(&C)" does.
  --help, --version   show this text or the version and exit.

Serial ports: COM1..COM5 each stand for a device, by default /dev/ttyUSB0,
/dev/ttyUSB1, /dev/ttyACM0, /dev/ttyS0 and /dev/ttyS1. The serial settings
dialog shows which device each stands for and whether it is plugged in,
offers the serial devices found on this machine, and changes the mapping. A
device's /dev/serial/by-id link names the same adapter whatever order the
adapters are plugged in. Using a device needs membership of the group that
owns it (usually dialout). Ferrymate asks the driver for low-latency mode
while it holds a port, where the driver offers it.

Settings (window placement, folder, port and speed, and which device each of
COM1..COM5 stands for) are kept in $XDG_CONFIG_HOME/Orvane/Ferrymate.conf
(default ~/.config/Orvane/Ferrymate.conf). The protocol log keeps the newest
2,000,000 characters: when more arrive, the oldest lines are dropped whole.
hdrgen, which wraps plain files before sending, is run from ferrymate's own
folder.
)HELP";

// Filled by parseOptions. Each --port gives one (COMn, device) pair, kept in the order typed, with
// duplicates included.
struct Options {
    std::vector<std::pair<std::string, std::string>> ports;
    bool connect = false;
    bool help = false;
    bool version = false;
};

// Returns false on any argument it does not know. Arguments beginning with -platform or -style
// pass without being consumed, and argv is left whole for QApplication to read.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help")
            options.help = true;
        else if (argument == "--connect")
            options.connect = true;
        else if (argument == "--version")
            options.version = true;
        else if (argument == "--port" && i + 1 < argc) {
            const std::string value = argv[++i];
            // The value is split at the first '=': "COM2=/dev/ttyUSB1" gives ("COM2",
            // "/dev/ttyUSB1"). The port name is checked only later, by SetPortDevice.
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos)
                return false;
            options.ports.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        } else if (!argument.starts_with("-platform") && !argument.starts_with("-style")) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs("ferrymate: unknown option\nTry \"ferrymate --help\".\n", stderr);
        return 1;
    }
    // Help wins over version when both are given, and both print before any QApplication is built.
    if (options.help) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (options.version) {
        // The version is printed by its size and data with %.*s, so it need not end in a zero
        // byte.
        std::printf("Ferrymate version %.*s\n", static_cast<int>(pf::kFerrymateVersion.size()),
                    pf::kFerrymateVersion.data());
        return 0;
    }
    QApplication application(argc, argv);
    pf::SetUpApplication(application);
    // The installed pump runs pending Qt events each time it is called.
    pf::SetMessagePump([] { QCoreApplication::processEvents(); });
    // Declared outside the try, so the catch can still report through it.
    pf::MessageBoxPrompt prompt;
    try {
        pf::TMainFrm window(pf::SettingsStore(pf::SettingsStore::defaultPath()), prompt);
        // Command-line mappings are applied after the window is constructed. A bad port name ends
        // the run with 1 before the window is shown.
        for (const auto& [port, device] : options.ports)
            if (!pf::SetPortDevice(port, device, pf::PortDeviceOrigin::CommandLine)) {
                std::fprintf(stderr, "ferrymate: --port: %s is not one of COM1..COM5\n", port.c_str());
                return 1;
            }
        // Held until exec() returns, and destroyed before the window.
        const pf::CloseOnSignals closeOnSignals(window);
        window.show();
        // A zero-delay single shot runs ConnectClick once the event loop has started, after the
        // window is shown.
        if (options.connect)
            QTimer::singleShot(0, &window, &pf::TMainFrm::ConnectClick);
        return QApplication::exec();
    } catch (const std::exception& error) {
        prompt.reportError(error.what());
        return 1;
    }
}
