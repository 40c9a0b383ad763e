#pragma once

// The class of what a call raised, for tables of expected exceptions, and
// the failure itself, to look at its class and cause.

#include "ferrymate/link/exceptions.h"

#include <exception>
#include <functional>
#include <string>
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

// What `run` raised; null when it returned.
inline std::exception_ptr caughtFrom(const std::function<void()>& run) {
    try {
        run();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Whether `failure` is of class `Class` (or one derived from it).
template <typename Class> bool isA(const std::exception_ptr& failure) {
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const Class&) {
        return true;
    } catch (...) {
    }
    return false;
}

// The cause an XMODEM failure carries; empty for any other failure.
inline std::string causeOf(const std::exception_ptr& failure) {
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const CommXModemException& error) {
        return error.Cause();
    } catch (...) {
    }
    return {};
}

} // namespace pf::test
