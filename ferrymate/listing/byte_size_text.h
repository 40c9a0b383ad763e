#pragma once
// Size texts of the file views (UTF-8, for the window to show).

#include <cstdint>
#include <string>

namespace pf {

// "1024バイト", "1.5Kバイト", "100Kバイト", "0.98Mバイト", "79.3Gバイト": bytes
// up to 1024, then kilobytes with up to two decimals below 100 K, whole
// kilobytes below 1000 K, megabytes with one or two decimals below 1000 M,
// and gigabytes the same way beyond. Rounding is half away from zero at the
// last shown digit; the decimal point is ".".
std::string FormatByteSize(std::uint64_t bytes);

// The size column's text: thousands separated by commas, a minus sign for
// negative numbers ("1,234,567", "0", "-5").
std::string formatGroupedNumber(std::int64_t number);

} // namespace pf
