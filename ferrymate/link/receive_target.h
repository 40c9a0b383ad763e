#pragma once

// Where an XMODEM receive stores what arrives. The engine opens it before it
// asks for the first block, writes every accepted block before acknowledging
// it, and finishes it before acknowledging the end of the transfer, so that a
// block the PC could not store (or does not want: a target may check what
// arrives) is never confirmed to the sender.

#include <cstdint>
#include <span>
#include <string>

namespace pf {

class ReceiveTarget {
  public:
    virtual ~ReceiveTarget() = default;
    // Makes the file ready; false when it cannot be made.
    virtual bool Open() = 0;
    // Stores one block; false when it could not be stored.
    virtual bool Write(std::span<const std::uint8_t> block) = 0;
    // Every block is in: makes the file whole and puts it in place; false
    // when that failed.
    virtual bool Finish() = 0;

    // Why the last Open, Write or Finish failed, in the user's words (the
    // file and the system's reason); empty when there is nothing to add.
    virtual std::string FailureCause() const { return {}; }
    // Whether that failure was the data itself (more or less than was
    // asked for), not the PC file.
    virtual bool RefusedData() const { return false; }
};

} // namespace pf
