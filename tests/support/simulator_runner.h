#pragma once
// The cartridge simulator on a fresh pseudo-terminal, running in a thread
// from construction until stop() or destruction. A port (or a raw client)
// opens device().

#include "tools/cartsim/cartridge.h"
#include "tools/cartsim/pty_endpoint.h"
#include "tools/cartsim/simulator.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pf::test {

// XMODEM waits of the simulator short enough for tests, long enough for a
// loaded machine.
cartsim::XmodemTiming quickTiming();

class SimulatorRunner {
  public:
    // Plays `cart` with `config`; XMODEM timing left at its defaults becomes
    // quickTiming(). The config's report callback is replaced: see reports().
    explicit SimulatorRunner(cartsim::SimulatorConfig config = {}, cartsim::Cartridge cart = {});
    ~SimulatorRunner();
    SimulatorRunner(const SimulatorRunner&) = delete;
    SimulatorRunner& operator=(const SimulatorRunner&) = delete;

    // The slave device of the pseudo-terminal.
    const std::string& device() const { return m_pty.slavePath(); }

    // Stops the simulator; afterwards the cartridge may be looked at.
    void stop();
    cartsim::Cartridge& cart() { return m_cart; }
    // Whether the simulator ended by itself, closing the line on purpose
    // (read after stop()).
    bool lineCut() const { return m_cut; }
    // Whether the simulator has ended, by itself or by stop().
    bool finished() const { return m_finished; }
    // The simulator's progress and failure reports so far, one line each.
    std::vector<std::string> reports() const;

  private:
    cartsim::PtyEndpoint m_pty;
    cartsim::Cartridge m_cart;
    std::vector<std::string> m_reports;
    mutable std::mutex m_reportLock;
    bool m_cut = false;
    std::atomic<bool> m_finished = false;
    std::jthread m_thread;
};

} // namespace pf::test
