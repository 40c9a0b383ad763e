#pragma once

// The transfer callbacks of get and put: each runs one XMODEM transfer with
// DM.FileXModem when the cartridge announces it, and remembers whether a
// transfer ran to its end, so that a reply without one is not taken for
// success.

#include "ferrymate/link/starting_process.h"

#include <exception>
#include <filesystem>

namespace pf {

class ReceiveTarget;
class TCommPort;

// What the two callbacks share: the port and the outcome of the transfer.
class TransferCallback : public StartingProcess {
  public:
    void Execute() final;

    // True once a transfer has run to its end.
    bool Completed() const noexcept { return m_completed; }
    // The error of the last transfer that failed, if any.
    std::exception_ptr Failure() const noexcept { return m_failure; }

  protected:
    explicit TransferCallback(TCommPort& port) : m_port(port) {}
    virtual void transfer() = 0;

    TCommPort& m_port;

  private:
    bool m_completed = false;
    std::exception_ptr m_failure;
};

namespace cmd_get {

// Logs "(XMODEM RECEIVE)" and receives into the target.
class DoXModem final : public TransferCallback {
  public:
    DoXModem(TCommPort& port, ReceiveTarget& target) : TransferCallback(port), m_target(target) {}

  private:
    void transfer() override;
    ReceiveTarget& m_target;
};

} // namespace cmd_get

namespace cmd_put {

// Logs "(XMODEM SEND)" and sends the PC file.
class DoXModem final : public TransferCallback {
  public:
    DoXModem(TCommPort& port, std::filesystem::path file) : TransferCallback(port), m_file(std::move(file)) {}

  private:
    void transfer() override;
    std::filesystem::path m_file;
};

} // namespace cmd_put

} // namespace pf
