#pragma once
// Opening a PC file with the program the desktop associates with its type.
// The window holds the desktop's opener; a test puts a scripted one in its
// place.

#include <string>

namespace pf {

class DocumentOpener {
  public:
    virtual ~DocumentOpener() = default;
    // Hands `path` to the opening program; false when no program could be
    // started for it. What the program then does is its own affair.
    virtual bool open(const std::string& path) = 0;
};

// The desktop's opener (xdg-open through QDesktopServices).
class DesktopOpener final : public DocumentOpener {
  public:
    bool open(const std::string& path) override;
};

} // namespace pf
