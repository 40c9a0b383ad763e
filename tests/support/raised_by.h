#pragma once

// The class of what a call raised, for tables of expected exceptions.

#include "ferrymate/link/exceptions.h"

#include <functional>
#include <typeindex>

namespace pf::test {

// The class of the Exception `run` raised; typeid(void) when it returned.
inline std::type_index raisedBy(const std::function<void()>& run) {
    try {
        run();
    } catch (const Exception& error) {
        return typeid(error);
    }
    return typeid(void);
}

} // namespace pf::test
