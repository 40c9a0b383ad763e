#pragma once
// The one failure type of imgpak, the console tools' ToolError: `what()` is
// the complete text to print on standard output, line end included; the
// program prints it and ends with exit code 1 without touching the output
// file.

#include "entry/tool_message.h"

namespace imgpak {

using ConvertError = pf::ToolError;

} // namespace imgpak
