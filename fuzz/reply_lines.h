#pragma once
// Arbitrary bytes as the reply lines of one command, one line per LF.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::string> replyLines(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}
