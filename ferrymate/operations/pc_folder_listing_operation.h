#pragma once
// Reading the PC folder that the PC list shows. A folder that cannot be
// read ("指定されたディレクトリが見つかりません") goes to the general error
// report; the listing is then empty.

#include <string_view>

namespace pf {

class LocalFileListVector;
class Prompt;

// Reads `folder` into `listing`; false when it failed (reported through
// `prompt`).
bool ReadPcFolder(std::string_view folder, LocalFileListVector& listing, Prompt& prompt);

} // namespace pf
