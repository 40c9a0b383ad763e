#pragma once
// A regular file opened for reading. Anything else (a missing file, a
// folder, a device) cannot be opened.

#include "entry/byte_source.h"

#include <optional>
#include <string>
#include <sys/types.h>

namespace hdrgen {

class InputFile final : public pf::ByteSource {
  public:
    // nullopt when the path cannot be opened or is no regular file; `reason`,
    // when given, then says why (the system's reason, or "not a regular file").
    static std::optional<InputFile> open(const std::string& path, std::string* reason = nullptr);
    // As open(), throwing pf::ToolError with "cannot open" on failure.
    static InputFile openOrThrow(const std::string& path);
    // As open(), throwing pf::ToolError with "cannot open" and the reason in
    // parentheses on failure.
    static InputFile openOrExplain(const std::string& path);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() override;

    // The length when the file was opened.
    std::uint64_t size() const override { return m_size; }
    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;
    // True when both are the same file (device and inode), whatever the
    // names they were opened by.
    bool isSameFileAs(const InputFile& other) const {
        return m_device == other.m_device && m_inode == other.m_inode;
    }

  private:
    InputFile(int fd, std::uint64_t size, dev_t device, ino_t inode)
        : m_fd(fd), m_size(size), m_device(device), m_inode(inode) {}

    int m_fd = -1;
    std::uint64_t m_size = 0;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace hdrgen
