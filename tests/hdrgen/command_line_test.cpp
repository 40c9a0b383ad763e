/*
 * Checks how parseCommandLine picks a job and a file from the arguments: each case lists the
 * arguments and the job and file the parse must give, and the test compares only those two fields.
 * The cases show that the first argument decides and that -f, -i and -r are known by their first
 * letter. When options repeat, the last one wins. A file must follow an option, and anything after
 * a config file name is ignored.
 */
#include "tests/support/case_name.h"
#include "tools/hdrgen/command_line.h"

#include <gtest/gtest.h>

namespace hdrgen {
namespace {

struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    // The cases set file to "" whenever job is Usage, Help or Version, so those jobs must leave it
    // empty.
    Job job;
    std::string file;
};

class CommandLineCases : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLineCases, ChoosesJobAndFile) {
    const CommandCase& c = GetParam();
    const CommandLine command = parseCommandLine(c.args);
    EXPECT_EQ(command.job, c.job);
    EXPECT_EQ(command.file, c.file);
}

INSTANTIATE_TEST_SUITE_P(
    Args, CommandLineCases,
    ::testing::Values(CommandCase{"NoArguments", {}, Job::Usage, ""},
                      CommandCase{"ConfigFile", {"a.cf"}, Job::Build, "a.cf"},
                      CommandCase{"FirstOfSeveralConfigFiles", {"a.cf", "b.cf", "-i"}, Job::Build, "a.cf"},
                      CommandCase{"Wrap", {"-f", "game.bin"}, Job::Wrap, "game.bin"},
                      CommandCase{"WrapByFirstLetter", {"-fast", "game.bin"}, Job::Wrap, "game.bin"},
                      CommandCase{"List", {"-i", "e.vx"}, Job::List, "e.vx"},
                      CommandCase{"Split", {"-r", "e.vx"}, Job::Split, "e.vx"},
                      CommandCase{"LastOptionDecidesList", {"-f", "-i", "e.vx"}, Job::List, "e.vx"},
                      CommandCase{"LastOptionDecidesSplit", {"-i", "-r", "e.vx"}, Job::Split, "e.vx"},
                      CommandCase{"OptionWithoutFile", {"-f"}, Job::Usage, ""},
                      CommandCase{"UnknownOption", {"-x", "a.cf"}, Job::Usage, ""},
                      CommandCase{"LoneDash", {"-", "a.cf"}, Job::Usage, ""},
                      CommandCase{"Help", {"--help"}, Job::Help, ""},
                      CommandCase{"Version", {"--version"}, Job::Version, ""},
                      CommandCase{"LongOptionMisspelt", {"--helpme", "a.cf"}, Job::Usage, ""},
                      CommandCase{"HelpAfterConfigFileIgnored", {"a.cf", "--help"}, Job::Build, "a.cf"},
                      CommandCase{"EmptyConfigName", {""}, Job::Build, ""}),
    pf::test::CaseName());

} // namespace
} // namespace hdrgen
