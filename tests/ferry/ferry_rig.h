#pragma once
// ferry run as a process against the cartridge simulator on a
// pseudo-terminal, in a fresh folder, with its own settings and cache
// folders there (so no user's settings are read or written).

#include "tests/support/simulator_runner.h"
#include "tests/support/tool_process.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace pf::test {

class FerryRig : public ToolProcess {
  protected:
    FerryRig();

    // Plays a cartridge for the following runs.
    void startCartridge(cartsim::SimulatorConfig config = {}, cartsim::Cartridge cart = {});
    // The following runs talk to `device` (a scripted cartridge's line)
    // where no simulator plays.
    void usePort(std::string device) { m_port = std::move(device); }
    // An entry of `dataSize` counting bytes stored in the area "rom0" or
    // "ram0" of `cart`.
    static void seed(cartsim::Cartridge& cart, const std::string& area, const std::string& name,
                     std::size_t dataSize);

    // The environment of every run: settings and cache in the folder.
    std::vector<std::string> environment() const;
    // Runs ferry with `args`, the simulator's device (or the port in use)
    // as --port first when one plays.
    ProcessResult ferry(std::vector<std::string> args) const;
    // The same, stopped after `limit` seconds (exit code 124 then): for a
    // cartridge that must not make ferry hang.
    ProcessResult ferryWithin(int limit, std::vector<std::string> args) const;
    // The same started, not waited for.
    std::unique_ptr<StartedProcess> startFerry(std::vector<std::string> args) const;
    // The --json document of a run.
    static nlohmann::json document(const ProcessResult& run);

    // Stops the simulator and gives its cartridge to look at.
    cartsim::Cartridge& stoppedCartridge();

    std::optional<SimulatorRunner> m_simulator;
    std::optional<std::string> m_port;

  private:
    void addPort(std::vector<std::string>& args) const;
};

} // namespace pf::test
