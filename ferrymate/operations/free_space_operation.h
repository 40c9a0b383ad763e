#pragma once
// The free space of both cartridge areas, from one "df".

#include "ferrymate/link/execute_command.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pf {

class Connection;
class OperationHost;

struct AreaSpace {
    std::string area;       // "/rom0" or "/ram0"
    std::uint32_t free = 0; // free bytes, as the listing reads them
    std::string line;       // the reply line it was read from (CP932); empty when there was none
};

// "df", failures shown as the area listing's table shows them; nullopt when
// one was shown.
std::optional<std::vector<AreaSpace>> ReadFreeSpace(Connection& connection, OperationHost& host);

} // namespace pf
