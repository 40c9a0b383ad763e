/*
 * Test support for running operations against a cartridge on a pseudo-terminal. OperationsRig
 * starts the simulator with quick timing, opens a Connection to its device, switches echo off and
 * greets it, installs the idle handling, then clears the host log so a test sees only its own
 * operation's lines. PtyConnection opens the same kind of Connection to a raw pty whose other side
 * a scripted cartridge plays. The free functions read what a ScriptedHost recorded (log colours,
 * window enables, progress counts) to check how an operation ended. stoppedCart must come last: it
 * closes the link and stops the simulator.
 */
#include "tests/operations/operations_rig.h"

#include "ferrymate/link/command_set.h"
#include "ferrymate/listing/local_file_list_vector.h"
#include "ferrymate/listing/remote_file_list_vector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace pf::test {
namespace {

// Returns the records in the order of `names`, taking the first listed match for each; a name
// asked twice gives its record twice, and any unlisted name throws instead of being skipped.
std::vector<FileInfo> pick(const std::vector<FileInfo>& listing, const std::vector<std::string>& names) {
    std::vector<FileInfo> records;
    for (const auto& name : names) {
        const auto found =
            std::find_if(listing.begin(), listing.end(), [&](const FileInfo& r) { return r.name == name; });
        if (found == listing.end())
            throw std::runtime_error("not listed: " + name);
        records.push_back(*found);
    }
    return records;
}

} // namespace

OperationsRig::OperationsRig(cartsim::SimulatorConfig config, cartsim::Cartridge cart)
    : m_pcFolder((m_folder.path() / "pc").string()) {
    std::filesystem::create_directories(m_pcFolder);
    // Overrides whatever timing the caller's config carried, so every rig uses quick XMODEM
    // timing.
    config.timing = cartsim::test::quickTiming();
    m_rig = std::make_unique<cartsim::test::Rig>(std::move(config), std::move(cart));
    CommPortSettings settings;
    settings.portName = m_rig->device();
    m_connection.open(settings);
    // Logging is set up before the greeting commands, and the log is cleared once they are done,
    // so their lines never reach a test.
    m_host.designateLog();
    CmdSttyEchoOff(m_connection.port());
    CmdHelo(m_connection.port());
    m_connection.installIdle();
    m_host.log.clear();
}

OperationsRig::~OperationsRig() {
    m_connection.close();
}

EntryBuilderSetup OperationsRig::builderSetup() const {
    return {m_folder.path() / "work", HDRGEN_PATH};
}

std::vector<FileInfo> OperationsRig::pcRecords(const std::vector<std::string>& names) const {
    LocalFileListVector listing;
    listing.Read(m_pcFolder);
    return pick(listing, names);
}

std::vector<FileInfo> OperationsRig::cartRecords(const std::string& area,
                                                 const std::vector<std::string>& names) {
    RemoteFileListVector listing;
    // Read sends listing commands whose lines go to the host log; the log is cleared after picking
    // so the test's own operation starts on an empty log.
    listing.SetPort(&m_connection.port());
    listing.Read(area);
    const auto records = pick(listing, names);
    m_host.log.clear();
    return records;
}

cartsim::Cartridge& OperationsRig::stoppedCart() {
    // Closes the link before stopping the simulator, so the cartridge is returned once nothing
    // talks to it any more.
    m_connection.close();
    m_rig->stop();
    return m_rig->cart();
}

std::vector<std::string> redLines(const ScriptedHost& host) {
    std::vector<std::string> lines;
    for (const auto& line : host.log)
        if (line.colour == clLogCommand)
            lines.push_back(line.text);
    return lines;
}

// Any non-marker line empties the collection, so only markers after the last other line count, and
// of those only ones starting "(" but not "(XMODEM ". E.g. reply, "(a)", reply, "(b)", "(XMODEM
// 3)" gives {"(b)"}.
std::vector<std::string> trailingMarkers(const ScriptedHost& host) {
    std::vector<std::string> markers;
    for (const auto& line : host.log) {
        if (line.colour != clLogMarker)
            markers.clear();
        else if (line.text.starts_with("(") && !line.text.starts_with("(XMODEM "))
            markers.push_back(line.text);
    }
    return markers;
}

void expectFrameUndone(const ScriptedHost& host) {
    EXPECT_TRUE(host.windowEnabled);
    // Exactly one disable followed by one enable; a second disable or a missing enable fails.
    EXPECT_EQ(host.enabledChanges, (std::vector<bool>{false, true}));
    EXPECT_EQ(host.progress.shows, host.progress.closes);
}

PtyConnection::PtyConnection() {
    CommPortSettings settings;
    settings.portName = m_pty.slavePath();
    m_connection.open(settings);
    m_connection.installIdle();
}

PtyConnection::~PtyConnection() {
    m_connection.close();
}

// Only this one fault is set; everything else keeps the simulator's defaults.
cartsim::SimulatorConfig silentBefore(const char* command) {
    cartsim::SimulatorConfig config;
    config.faults.silentBeforeFinal = command;
    return config;
}

std::unique_ptr<VirtualLinkClock> hurriedWhenSilent(const cartsim::SimulatorConfig& config) {
    const bool silent = config.faults.silentBeforeFinal || config.faults.xmodem.silentAt;
    // A twenty-times clock only when a fault makes the simulator silent, otherwise nullptr; the
    // caller must keep the result alive across the operation.
    return silent ? std::make_unique<VirtualLinkClock>(20) : nullptr;
}

void expectRefusedUntouched(std::span<const PreconditionCase> cases) {
    for (const auto& c : cases) {
        // A fresh host per case, so an earlier case's messages or window changes cannot count for
        // the next.
        ScriptedHost host;
        c.run(host);
        // Exactly one message equal to the case's, not merely containing it.
        EXPECT_EQ(host.scriptedPrompt.messages, std::vector<std::string>{std::string(c.message)}) << c.what;
        EXPECT_TRUE(host.enabledChanges.empty()) << c.what;
        EXPECT_TRUE(host.refreshes.empty()) << c.what;
        EXPECT_EQ(host.progress.shows, 0) << c.what;
    }
}

} // namespace pf::test
