/*
 * Runs a cartridge simulator on its own thread against a pseudo-terminal master and collects its
 * report lines under a mutex. stop requests the thread's stop token and then joins it.
 */
#include "tests/support/simulator_runner.h"

namespace pf::test {

using namespace std::chrono_literals;

cartsim::XmodemTiming quickTiming() {
    cartsim::XmodemTiming t;
    t.startInterval = 1000ms;
    t.startTries = 10;
    t.senderStart = 20000ms;
    t.byteTimeout = 1000ms;
    t.replyTimeout = 3000ms;
    t.retries = 10;
    return t;
}

SimulatorRunner::SimulatorRunner(cartsim::SimulatorConfig config, cartsim::Cartridge cart)
    : m_cart(std::move(cart)) {
    // A config whose reply timeout is still the default gets the quick test timings as a whole;
    // any other value keeps the given timing unchanged.
    if (config.timing.replyTimeout == cartsim::XmodemTiming{}.replyTimeout) {
        config.timing = quickTiming();
    }
    config.report = [this](const std::string& text) {
        std::lock_guard lock(m_reportLock);
        m_reports.push_back(text);
    };
    m_thread = std::jthread([this, config](std::stop_token stop) {
        cartsim::Simulator simulator(m_pty.masterFd(), m_cart, config);
        m_cut = simulator.run(stop);
        m_finished = true;
    });
}

SimulatorRunner::~SimulatorRunner() {
    stop();
}

void SimulatorRunner::stop() {
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
}

std::vector<std::string> SimulatorRunner::reports() const {
    std::lock_guard lock(m_reportLock);
    return m_reports;
}

} // namespace pf::test
