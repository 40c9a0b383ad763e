// One command on several cartridges at once: --port given several times or
// FERRY_PORT holding several, one process each, lines prefixed with their
// port, one JSON document for all, the highest exit code.

#include "tests/ferry/ferry_rig.h"
#include "tests/support/entry_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

namespace pf::test {
namespace {

using Json = nlohmann::json;

// Holds two simulated cartridges, each on its own device, so one ferry command can address both at
// once.
class FerryManyPorts : public FerryRig {
  protected:
    // Both runners are made in the constructor, so index 0 and 1 exist before any test body runs.
    FerryManyPorts() {
        for (int i = 0; i < 2; ++i)
            m_cartridges.push_back(std::make_unique<SimulatorRunner>());
    }
    // Unlike FerryRig::ferry, adds no --port; `variables` are appended after the rig's
    // environment, whose FERRY_PORT entry carries no value.
    ProcessResult ferryOn(std::vector<std::string> args,
                          const std::vector<std::string>& variables = {}) const {
        std::vector<std::string> all = environment();
        all.insert(all.end(), variables.begin(), variables.end());
        return runTool(args, all);
    }
    std::vector<std::unique_ptr<SimulatorRunner>> m_cartridges;
};

TEST_F(FerryManyPorts, RunsOnEveryPortAtOnceWithItsLinesPrefixed) {
    writeEntry(path("game.vx").string(), "GAME", "many", 3000);
    const std::string first = m_cartridges[0]->device();
    const std::string second = m_cartridges[1]->device();
    // A path in the test folder that nothing creates, so it never opens.
    const std::string missing = path("ttyUSB9").string();

    const ProcessResult run =
        ferryOn({"--port", first, "--port", second, "--port", missing, "put", "game.vx"});
    // Three runs exit 0, 0 and 2; ferry's exit code is the highest of them.
    EXPECT_EQ(run.code, 2) << run.err; // the highest: the port that did not open
    std::istringstream out(run.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);)
        lines.push_back(line);
    // The two runs end in either order.
    std::vector<std::string> expected{first + ": " + path("game.vx").string() + " -> /rom0",
                                      second + ": " + path("game.vx").string() + " -> /rom0"};
    // The two runs finish in no fixed order, so both sides are sorted and compared as sets of
    // lines.
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected) << run.out;
    // The failing port prefixes ferry's own message, which itself starts "ferry: <device>: ";
    // stderr holds just that one line.
    EXPECT_TRUE(run.err.starts_with(missing + ": ferry: " + missing + ": ")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;

    // FERRY_PORT lists both devices separated by a comma; the document holds one element per port
    // under "ports".
    const ProcessResult listed = ferryOn({"--json", "ls"}, {"FERRY_PORT=" + first + "," + second});
    EXPECT_EQ(listed.code, 0) << listed.err;
    const Json documents = document(listed)["ports"];
    ASSERT_EQ(documents.size(), 2u) << listed.out;
    for (std::size_t i = 0; i < 2; ++i) {
        // The "ports" array follows the order given in FERRY_PORT, not the order the runs finished
        // in.
        EXPECT_EQ(documents[i]["port"], i == 0 ? first : second);
        EXPECT_EQ(documents[i]["command"], "ls");
        EXPECT_EQ(documents[i]["exitCode"], 0);
        ASSERT_EQ(documents[i]["entries"].size(), 1u);
        EXPECT_EQ(documents[i]["entries"][0]["path"], "/rom0/GAME");
    }
    // Each simulator is stopped before its cartridge is read; each then holds exactly the one
    // entry put above, byte for byte the file.
    for (auto& cartridge : m_cartridges) {
        cartridge->stop();
        ASSERT_EQ(cartridge->cart().rom0().entries().size(), 1u);
        EXPECT_EQ(cartridge->cart().rom0().entries()[0].bytes(), read("game.vx"));
    }
}

} // namespace
} // namespace pf::test
