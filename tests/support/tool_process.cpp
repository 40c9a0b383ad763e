/*
 * Runs the fixture's tool and reads and writes its files, with every name resolved inside the
 * test's own folder.
 */
#include "tests/support/tool_process.h"

#include "tests/support/file_contents.h"

namespace pf::test {

ProcessResult ToolProcess::runTool(const std::vector<std::string>& args,
                                   const std::vector<std::string>& environment) const {
    // The folder is the tool's working directory, so relative names in args refer to the same
    // files as write and read.
    return runProcess(m_program, args, m_dir.string(), environment, m_errors);
}

void ToolProcess::write(const std::string& name, std::span<const std::uint8_t> bytes) const {
    writeFile(path(name).string(), bytes);
}

void ToolProcess::writeText(const std::string& name, std::string_view text) const {
    writeFile(path(name).string(), text);
}

ToolProcess::Bytes ToolProcess::read(const std::string& name) const {
    return readBytes(path(name).string());
}

std::string ToolProcess::readText(const std::string& name) const {
    return readFile(path(name).string());
}

} // namespace pf::test
