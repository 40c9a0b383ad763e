// ferry in a terminal (tmux): the progress bar as a terminal shows it, at
// several widths, and how often it is drawn.

#include "tests/ferry/ferry_rig.h"
#include "tests/support/process_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

namespace pf::test {
namespace {

class FerryInTerminal : public FerryRig {
  protected:
    ~FerryInTerminal() override { tmux({"kill-server"}); }

    ProcessResult tmux(const std::vector<std::string>& args) const {
        std::vector<std::string> all{"-L", m_socket};
        all.insert(all.end(), args.begin(), args.end());
        return runProcess("/usr/bin/tmux", all, m_dir.string());
    }

    // Runs ferry with `args` in a terminal `columns` wide (after a short
    // pause, so that what it writes can be recorded into "terminal.out")
    // and gives the screen once it ended, "EXIT=<code>" after its output.
    std::string runInTerminal(int columns, const std::string& args) {
        cartsim::SimulatorConfig paced;
        paced.baud = 38400;
        cartsim::Cartridge cart;
        seed(cart, "rom0", "GAME", 6000);
        startCartridge(std::move(paced), std::move(cart));
        // env takes its removals before its settings.
        std::string removals;
        std::string settings;
        for (const std::string& variable : environment())
            (variable.find('=') == std::string::npos ? removals : settings) +=
                (variable.find('=') == std::string::npos ? " -u " : " ") + ("'" + variable + "'");
        std::string command = "env" + removals + settings;
        command += " sh -c \"sleep 0.3; '" + std::string(FERRY_PATH) + "' --port '" + m_simulator->device() +
                   "' " + args + "; echo EXIT=\\$?; sleep 60\"";
        EXPECT_EQ(tmux({"new-session", "-d", "-x", std::to_string(columns), "-y", "8", command}).code, 0);
        tmux({"pipe-pane", "-o", "cat >> '" + path("terminal.out").string() + "'"});
        std::string screen;
        for (int i = 0; i < 2000 && screen.find("EXIT=") == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            screen = tmux({"capture-pane", "-p"}).out;
        }
        return screen;
    }

    // The lines of the screen that hold a progress bar.
    static std::vector<std::string> barLines(const std::string& screen) {
        std::vector<std::string> lines;
        std::istringstream in(screen);
        for (std::string line; std::getline(in, line);)
            if (line.find("% ") != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    std::string m_socket = "ferry-test-" + std::to_string(::getpid());
};

TEST_F(FerryInTerminal, ShowsTheProgressBarOnStandardError) {
    const std::string screen = runInTerminal(100, "get GAME");
    EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
    // The bar's last state stays on its line; the result line follows it.
    EXPECT_NE(screen.find("/rom0/GAME ["), std::string::npos) << screen;
    EXPECT_NE(screen.find("##] 100% 6.0 KB/6.0 KB "), std::string::npos) << screen;
    EXPECT_NE(screen.find("/s 0:00 left\n/rom0/GAME -> ./GAME.vx"), std::string::npos) << screen;
}

// Wide: name, a bar of 40 columns, bytes, speed, time left. Narrow: the
// name goes first, then the speed; the line never wraps.
TEST_F(FerryInTerminal, TheBarFitsTheTerminalsWidth) {
    const struct {
        int columns;
        bool name;
        bool speed;
    } widths[] = {{120, true, true}, {40, false, false}};
    for (const auto& width : widths) {
        SCOPED_TRACE(width.columns);
        const std::string screen = runInTerminal(width.columns, "get GAME");
        tmux({"kill-server"});
        EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
        const std::vector<std::string> bars = barLines(screen);
        ASSERT_EQ(bars.size(), 1u) << screen; // redrawn in place, on one line
        const std::string& bar = bars.front();
        EXPECT_LT(static_cast<int>(bar.size()), width.columns) << bar;
        EXPECT_EQ(bar.starts_with("/rom0/GAME ["), width.name) << bar;
        EXPECT_EQ(bar.find("/s ") != std::string::npos, width.speed) << bar;
        EXPECT_NE(bar.find("#] 100% 6.0 KB/6.0 KB"), std::string::npos) << bar;
        EXPECT_NE(bar.find(" 0:00 left"), std::string::npos) << bar;
        if (width.columns == 120) {
            EXPECT_NE(bar.find("[" + std::string(40, '#') + "]"), std::string::npos) << bar;
        }
    }
}

// About two seconds of transfer at 38400 baud: drawn at most four times a
// second (and once at the end), not once per block (48 blocks).
TEST_F(FerryInTerminal, RedrawsAtMostFourTimesASecond) {
    const auto start = std::chrono::steady_clock::now();
    const std::string screen = runInTerminal(100, "get GAME");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
    const std::string written = readText("terminal.out");
    std::size_t redraws = 0;
    for (std::size_t at = written.find("\r\x1b[K"); at != std::string::npos;
         at = written.find("\r\x1b[K", at + 1))
        ++redraws;
    EXPECT_GE(redraws, 2u) << written;
    EXPECT_LE(static_cast<double>(redraws), seconds * 4 + 2) << written;
}

TEST_F(FerryInTerminal, QuietDrawsNoBar) {
    const std::string screen = runInTerminal(100, "--quiet get GAME");
    EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
    EXPECT_TRUE(barLines(screen).empty()) << screen;
    EXPECT_EQ(screen.find("->"), std::string::npos) << screen;
    EXPECT_EQ(readText("terminal.out").find('#'), std::string::npos);
}

} // namespace
} // namespace pf::test
