#pragma once
// Runs the built hdrgen program in a fresh temporary folder, with
// SOURCE_DATE_EPOCH set, and compares what it prints, returns and writes.

#include "entry_bytes.h"
#include "tests/support/tool_process.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hdrgen::test {

using pf::test::ProcessResult; // hdrgen never writes to its standard error

class HdrgenProcess : public pf::test::ToolProcess {
  protected:
    HdrgenProcess() : ToolProcess(HDRGEN_BINARY) {}

    // Runs hdrgen, which must fail with `message` and leave the folder's
    // files as they were.
    void expectRefusal(const std::vector<std::string>& args, const std::string& message) const {
        const auto before = files();
        const auto r = run(args);
        EXPECT_EQ(r.out, message);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(files(), before);
    }

    // Runs hdrgen with `args` in the temporary folder.
    ProcessResult run(const std::vector<std::string>& args, const char* epoch = kEpoch) const {
        return runTool(args, {std::string("SOURCE_DATE_EPOCH=") + epoch});
    }
};

} // namespace hdrgen::test
