#pragma once
// Wrong usage of ferry: the message says what is wrong (exit code 1).

#include <stdexcept>

namespace pf::ferry {

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace pf::ferry
