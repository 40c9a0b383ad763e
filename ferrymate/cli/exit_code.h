#pragma once
// ferry's exit codes, one per kind of outcome; a run that meets several ends
// with the last one met (an interruption always wins).

namespace pf::ferry {

enum class ExitCode {
    Done = 0,
    Usage = 1,          // wrong usage: an unknown command or option, a bad value
    PortOpen = 2,       // the port cannot be opened
    Silent = 3,         // the cartridge fell silent, or the line went away (unplugged)
    Refused = 4,        // the cartridge refused (an error reply code)
    TransferFailed = 5, // a transfer or a PC file failed
    Interrupted = 130,  // Ctrl-C (another signal: 128 + its number, see interrupt_watch.h)
};

inline int toInt(ExitCode code) {
    return static_cast<int>(code);
}

} // namespace pf::ferry
