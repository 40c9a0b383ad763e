#pragma once
// A fixture for a console tool run as a child process: a fresh folder for
// each test, the tool started in it, and the files it reads and writes
// there as bytes.

#include "tests/support/process_runner.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pf::test {

class ToolProcess : public ::testing::Test {
  protected:
    using Bytes = std::vector<std::uint8_t>;

    // `program` is the tool's path; `errors` says where its standard error
    // goes.
    explicit ToolProcess(std::string program, ErrorOutput errors = ErrorOutput::Apart)
        : m_program(std::move(program)), m_errors(errors) {}

    // Runs the tool with `args` in the folder; `environment` as for
    // runProcess ("NAME=value" sets, "NAME" removes).
    ProcessResult runTool(const std::vector<std::string>& args,
                          const std::vector<std::string>& environment = {}) const;

    // A name in the folder.
    std::filesystem::path path(const std::string& name) const { return m_dir / name; }
    void write(const std::string& name, std::span<const std::uint8_t> bytes) const;
    void writeText(const std::string& name, std::string_view text) const;
    Bytes read(const std::string& name) const;
    std::string readText(const std::string& name) const;
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    // The names in the folder (not below it), sorted.
    std::vector<std::string> files() const { return namesIn(m_dir); }

    TempFolder m_folder;
    std::filesystem::path m_dir = m_folder.path();

  private:
    std::string m_program;
    ErrorOutput m_errors;
};

} // namespace pf::test
