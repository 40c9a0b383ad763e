#pragma once
// The system's reason for a failure as Ferrymate's Japanese messages show
// it: for the common cases (a name that exists, no permission, no space, a
// read-only file system, a name not found, something busy) Japanese words
// followed by the system's own ("同じ名前のものがあります: File exists");
// for the others the system's words alone.

#include <string>
#include <string_view>
#include <system_error>

namespace pf {

// For an errno value.
std::string SystemReason(int errorNumber);
// For an error code of the system (or generic) category; other categories
// give their message.
std::string SystemReason(const std::error_code& error);
// For a reason known only as the system's words (strerror's text, as Qt's
// error strings give it).
std::string SystemReasonOfText(std::string_view systemWords);

} // namespace pf
