#pragma once
// Runs the built imgpak program in a fresh temporary folder and compares
// what it prints, returns and writes.

#include "test_pictures.h"
#include "tests/support/tool_process.h"

#include <string>
#include <vector>

namespace imgpak::test {

using pf::test::ProcessResult;

class ImgpakProcess : public pf::test::ToolProcess {
  protected:
    ImgpakProcess() : ToolProcess(IMGPAK_BINARY, pf::test::ErrorOutput::WithOutput) {}

    // Runs imgpak with `args` in the temporary folder, without
    // SOURCE_DATE_EPOCH unless `environment` ("NAME=value") sets it; what it
    // writes to its standard error is taken with its standard output.
    ProcessResult run(const std::vector<std::string>& args, const std::string& environment = "") const {
        std::vector<std::string> settings{"SOURCE_DATE_EPOCH"};
        if (!environment.empty()) {
            settings.push_back(environment);
        }
        return runTool(args, settings);
    }
};

} // namespace imgpak::test
