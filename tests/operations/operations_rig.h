#pragma once
// The operations against the cartridge simulator: the simulator in a thread
// on a fresh pseudo-terminal, a Connection opened to it as the window opens
// one, a scripted host, and a PC folder.

#include "ferrymate/listing/file_info.h"
#include "ferrymate/operations/connection.h"
#include "ferrymate/operations/file_entry_builder.h"
#include "tests/support/cartsim_rig.h"
#include "tests/support/pty_pair.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_link_clock.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pf::test {

// A Connection opened, as the window opens one, to a fresh pseudo-terminal
// whose other side a scripted cartridge plays (on master()).
class PtyConnection {
  public:
    PtyConnection();
    ~PtyConnection();
    PtyConnection(const PtyConnection&) = delete;
    PtyConnection& operator=(const PtyConnection&) = delete;

    int master() const { return m_pty.master(); }
    Connection& connection() { return m_connection; }

  private:
    PtyPair m_pty;
    Connection m_connection;
};

class OperationsRig {
  public:
    // Starts the simulator (with quick XMODEM timing) and connects to it.
    explicit OperationsRig(cartsim::SimulatorConfig config = {},
                           cartsim::Cartridge cart = cartsim::Cartridge());
    ~OperationsRig();

    Connection& connection() { return m_connection; }
    ScriptedHost& host() { return m_host; }
    const std::string& pcFolder() const { return m_pcFolder; }
    std::string pcPath(const std::string& name) const { return m_pcFolder + "/" + name; }
    EntryBuilderSetup builderSetup() const;

    // The PC folder's records of `names`, in that order.
    std::vector<FileInfo> pcRecords(const std::vector<std::string>& names) const;
    // The area's records of `names` as the cartridge lists them.
    std::vector<FileInfo> cartRecords(const std::string& area, const std::vector<std::string>& names);

    // Stops the simulator; the cartridge can be looked at afterwards.
    cartsim::Cartridge& stoppedCart();

  private:
    TempFolder m_folder;
    std::string m_pcFolder;
    std::unique_ptr<cartsim::test::Rig> m_rig;
    Connection m_connection;
    ScriptedHost m_host;
};

// The command lines the link logged in red, in order: what went on the wire.
std::vector<std::string> redLines(const ScriptedHost& host);

// The markers the operation added after the channel's last reply line (the
// transfer markers and the logged paths are not counted).
std::vector<std::string> trailingMarkers(const ScriptedHost& host);

// The window was disabled once and enabled again, and a progress display
// that was shown was closed.
void expectFrameUndone(const ScriptedHost& host);

// An operation run without what it needs (a selection, a connection): the
// message it must give, and nothing else may happen.
struct PreconditionCase {
    const char* what;
    std::function<void(ScriptedHost&)> run;
    std::string_view message;
};

// Runs each case on a fresh host: exactly its message, the window never
// disabled, nothing read again, no progress shown.
void expectRefusedUntouched(std::span<const PreconditionCase> cases);

// A simulator that leaves out the final line of `command`.
cartsim::SimulatorConfig silentBefore(const char* command);

// Where the simulator stays silent (before a final line, or in a
// transfer), the link's clock runs faster so that
// its ten seconds pass in a moment; elsewhere it keeps real time, so that a
// loaded machine cannot fake a timeout.
std::unique_ptr<VirtualLinkClock> hurriedWhenSilent(const cartsim::SimulatorConfig& config);

} // namespace pf::test
