/*
 * Runs the ferry executable as a child process in the rig's folder, against either a simulated
 * cartridge or a port set with usePort. ferry, ferryWithin and startFerry each put the port in
 * front of the arguments through addPort and pass environment(), so every run shares the same
 * settings and cache folders. seed fills a cartridge before startCartridge hands it to the
 * simulator, and stoppedCartridge belongs after the runs, since it stops the simulator.
 */
#include "tests/ferry/ferry_rig.h"

#include "tests/support/entry_maker.h"
#include "tools/cartsim/cart_entry.h"

namespace pf::test {

FerryRig::FerryRig() : ToolProcess(FERRY_PATH) {}

void FerryRig::startCartridge(cartsim::SimulatorConfig config, cartsim::Cartridge cart) {
    // emplace replaces any simulator an earlier call started.
    m_simulator.emplace(std::move(config), std::move(cart));
}

void FerryRig::seed(cartsim::Cartridge& cart, const std::string& area, const std::string& name,
                    std::size_t dataSize) {
    // An ASSERT failing here returns from seed only; the calling test goes on with the cartridge
    // unfilled.
    auto entry = cartsim::CartEntry::fromBytes(makeEntry(name, "seeded", dataSize));
    ASSERT_TRUE(entry);
    ASSERT_EQ(cart.area(area)->store(*entry), cartsim::StoreResult::Stored);
}

std::vector<std::string> FerryRig::environment() const {
    // The bare "FERRY_PORT" has no '=' and so is no setting; the terminal fixture turns such
    // entries into "env -u", and tests that want the variable append their own "FERRY_PORT=...".
    return {"XDG_CONFIG_HOME=" + path("config").string(), "XDG_CACHE_HOME=" + path("cache").string(),
            "LC_ALL=C.UTF-8", "FERRY_PORT"};
}

void FerryRig::addPort(std::vector<std::string>& args) const {
    // A playing simulator wins over m_port; with neither, args stay as given. The port goes first,
    // ahead of the command and its options.
    if (m_simulator)
        args.insert(args.begin(), {"--port", m_simulator->device()});
    else if (m_port)
        args.insert(args.begin(), {"--port", *m_port});
}

ProcessResult FerryRig::ferry(std::vector<std::string> args) const {
    addPort(args);
    return runTool(args, environment());
}

ProcessResult FerryRig::ferryWithin(int limit, std::vector<std::string> args) const {
    addPort(args);
    // For example, ferryWithin(5, {"ls"}) with a simulator runs "timeout 5 <ferry> --port <device>
    // ls".
    args.insert(args.begin(), {std::to_string(limit), FERRY_PATH});
    return runProcess("/usr/bin/timeout", args, m_dir.string(), environment());
}

std::unique_ptr<StartedProcess> FerryRig::startFerry(std::vector<std::string> args) const {
    addPort(args);
    return std::make_unique<StartedProcess>(FERRY_PATH, args, m_dir.string(), environment());
}

nlohmann::json FerryRig::document(const ProcessResult& run) {
    return nlohmann::json::parse(run.out);
}

cartsim::Cartridge& FerryRig::stoppedCartridge() {
    // Needs a started simulator; it is stopped before its cartridge is read.
    m_simulator->stop();
    return m_simulator->cart();
}

} // namespace pf::test
