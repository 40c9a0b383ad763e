#pragma once
// Replies that carry data ("date", the greeting) hold it after the line
// "125 STARTING"; this finds where it begins.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace pf {

// The index of the line after the first line that is exactly "125 STARTING"
// (it may be lines.size()). Raises ReplyFormatError when no line is, with
// `failure` ("カートリッジの時刻を読み取れませんでした。") followed by the reason.
std::size_t IndexAfterStarting(std::span<const std::string> lines, std::string_view failure);

} // namespace pf
