// ferry in a terminal (tmux): the progress bar as a terminal shows it.

#include "tests/ferry/ferry_rig.h"
#include "tests/support/process_runner.h"

#include <gtest/gtest.h>

#include <chrono>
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

    std::string m_socket = "ferry-test-" + std::to_string(::getpid());
};

TEST_F(FerryInTerminal, ShowsTheProgressBarOnStandardError) {
    cartsim::Cartridge cart;
    seed(cart, "rom0", "GAME", 6000);
    startCartridge({}, std::move(cart));

    std::string command = "env";
    for (const std::string& variable : environment())
        command += " '" + variable + "'";
    command += " '" + std::string(FERRY_PATH) + "' --port '" + m_simulator->device() +
               "' get GAME; echo EXIT=$?; sleep 60";
    ASSERT_EQ(tmux({"new-session", "-d", "-x", "100", "-y", "6", command}).code, 0);

    std::string screen;
    for (int i = 0; i < 1000 && screen.find("EXIT=") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        screen = tmux({"capture-pane", "-p"}).out;
    }
    EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
    // The bar's last state stays on its line; the result line follows it.
    EXPECT_NE(screen.find("/rom0/GAME ["), std::string::npos) << screen;
    EXPECT_NE(screen.find("##] 100% 6.0 KB/6.0 KB "), std::string::npos) << screen;
    EXPECT_NE(screen.find("/s 0:00 left\n/rom0/GAME -> ./GAME.vx"), std::string::npos) << screen;
}

} // namespace
} // namespace pf::test
