// audpak as a process on MML scores: the resource file, the listing file,
// the report and the exit code.

#include "mml_fixture.h"
#include "tests/support/tool_process.h"

#include <gtest/gtest.h>

namespace audpak::test {
namespace {

// audpak's report and messages, standard error included, in the order
// written.
class MmlProcess : public pf::test::ToolProcess {
  protected:
    MmlProcess() : ToolProcess(AUDPAK_BINARY, pf::test::ErrorOutput::WithOutput) {}
};

TEST_F(MmlProcess, MusicWithListing) {
    const std::string score = "T150 O4 L8 CDEF [3 C : D~ E ] #1 R4";
    writeText("song.mml", score);
    const auto run = runTool({"-s", "song"});
    const Compiled compiled = compileScore(score);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "audpak: song.vr (" + std::to_string(compiled.resource.size()) + " bytes)\r\n");
    const std::string file = readText("song.vr");
    ASSERT_EQ(file.size(), compiled.resource.size());
    EXPECT_EQ(file.substr(0, 4), "VRMD");
    EXPECT_EQ(file.substr(8), std::string(compiled.resource.begin() + 8, compiled.resource.end()));
    EXPECT_EQ(readText("song.asm"), compiled.listing);
}

TEST_F(MmlProcess, SoundEffects) {
    writeText("se.mml", "C D ## E");
    const auto run = runTool({"-b2", "se.mml", "fx"});
    EXPECT_EQ(run.code, 0);
    const std::string file = readText("fx.vr");
    const Bytes expected = compileScore("C D ## E", 2).resource;
    ASSERT_EQ(file.size(), expected.size());
    EXPECT_EQ(file.substr(0, 4), "VRSE");
    EXPECT_EQ(file.substr(8), std::string(expected.begin() + 8, expected.end()));
}

TEST_F(MmlProcess, ErrorsExitWithOne) {
    writeText("bad.mml", "C\nL0");
    const auto run = runTool({"bad.mml"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "line 2, column 1: L0 gives no note length (use L1 to L96)\r\n");
    EXPECT_FALSE(exists("bad.vr"));
}

} // namespace
} // namespace audpak::test
