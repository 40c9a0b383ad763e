// The wave converter on files written by real tools: Debian's sox and
// Python's wave module, generated here. Python's wave module, an
// independent reader, gives the samples the resource must hold.

#include "tests/support/file_contents.h"
#include "tests/support/tool_process.h"
#include "wave_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace audpak {
namespace {

using namespace test;
using namespace pf::test;

// SetUp skips every test here when either program is missing at these fixed paths.
const std::string kPython = "/usr/bin/python3";
const std::string kSox = "/usr/bin/sox";

// Every generated file goes in m_folder, which is also the folder that each tool runs in, so bare
// file names are enough everywhere.
class RealWave : public ToolProcess {
  protected:
    RealWave() : ToolProcess(AUDPAK_BINARY) {}

    // GTEST_SKIP in SetUp keeps the test body from running at all.
    void SetUp() override {
        if (!std::filesystem::exists(kPython) || !std::filesystem::exists(kSox)) {
            GTEST_SKIP() << "needs " << kPython << " and " << kSox;
        }
    }

    // With "-n" sox reads no input; format options placed before the output name apply to that
    // file, and "synth length sine 440" fills it with a 440 Hz tone. A length such as "777s"
    // counts samples, not seconds.
    void sox(const std::string& name, const std::vector<std::string>& format, const std::string& length) {
        std::vector<std::string> args{"-n"};
        args.insert(args.end(), format.begin(), format.end());
        args.insert(args.end(), {name, "synth", length, "sine", "440"});
        ASSERT_EQ(runProcess(kSox, args, m_folder.path().string()).code, 0);
    }

    // Writes channels × width × frames bytes of the pattern (i*7+3) mod 256 at 11025 Hz. For
    // example, 1001 mono one-byte frames give 1001 bytes.
    void pythonWave(const std::string& name, int channels, int width, int frames) {
        const std::string script = "import wave,sys\n"
                                   "w=wave.open(sys.argv[1],'wb')\n"
                                   "w.setnchannels(int(sys.argv[2]));w.setsampwidth(int(sys.argv[3]))\n"
                                   "w.setframerate(11025)\n"
                                   "n=int(sys.argv[4])*int(sys.argv[2])*int(sys.argv[3])\n"
                                   "w.writeframes(bytes((i*7+3)%256 for i in range(n)));w.close()\n";
        ASSERT_EQ(runProcess(kPython,
                             {"-c", script, name, std::to_string(channels), std::to_string(width),
                              std::to_string(frames)},
                             m_folder.path().string())
                      .code,
                  0);
    }

    // The samples as Python's wave module reads them.
    std::string framesOf(const std::string& name) {
        // Writing through sys.stdout.buffer sends the raw frame bytes with no text encoding or
        // newline translation.
        const std::string script = "import wave,sys\n"
                                   "w=wave.open(sys.argv[1])\n"
                                   "sys.stdout.buffer.write(w.readframes(w.getnframes()))\n";
        const auto result = runProcess(kPython, {"-c", script, name}, m_folder.path().string());
        EXPECT_EQ(result.code, 0);
        return result.out;
    }

    ProcessResult audpak(const std::string& name) { return runTool({"-w", name}); }

    // Converts and compares with the samples Python reads.
    void expectConverted(const std::string& name) {
        const std::string samples = framesOf(name);
        ASSERT_FALSE(samples.empty());
        const auto result = audpak(name);
        // The output is named after the input with everything from its last dot replaced by ".vr".
        const std::string base = name.substr(0, name.rfind('.'));
        // The resource is a 16-byte header followed by the samples unchanged. For 1001 samples:
        // 1017 bytes, and the header word (1017 + 15) / 16 = 64 counts 16-byte units rounded up.
        const std::size_t length = samples.size() + 16;
        EXPECT_EQ(result.out, "audpak: " + base + ".vr (" + std::to_string(length) + " bytes)\r\n");
        EXPECT_EQ(result.code, 0);
        // Header layout: "VRVO", the 16-byte unit count, a zero word, the sample count, the word 1
        // and a zero long, which makes 4 + 2 + 2 + 2 + 2 + 4 = 16 bytes.
        const std::string header = "VRVO" + le16(static_cast<unsigned>((length + 15) / 16)) + le16(0);
        EXPECT_EQ(readFile(m_folder / (base + ".vr")),
                  header + le16(static_cast<unsigned>(samples.size())) + le16(1) + le32(0) + samples);
    }

    // A refusal exits with code 1 and must not leave a partial .vr file behind.
    void expectRefused(const std::string& name, const std::string& message) {
        const auto result = audpak(name);
        EXPECT_EQ(result.out, message);
        EXPECT_EQ(result.code, 1);
        EXPECT_FALSE(std::filesystem::exists(m_folder / (name.substr(0, name.rfind('.')) + ".vr")));
    }
};

TEST_F(RealWave, EightBitMonoConverts) {
    sox("sox_u8.wav", {"-r", "8000", "-b", "8", "-c", "1", "-e", "unsigned-integer"}, "0.05");
    expectConverted("sox_u8.wav");
    sox("sox_odd.wav", {"-r", "22050", "-b", "8", "-c", "1"}, "777s");
    expectConverted("sox_odd.wav");
    pythonWave("py_u8.wav", 1, 1, 1001);
    expectConverted("py_u8.wav");
}

// 65518 samples plus the 16-byte header make 65534 bytes, the largest accepted; one more sample
// gives 65535 and is refused.
TEST_F(RealWave, LargestAndTooLarge) {
    // One second at these rates gives exactly that many samples.
    sox("largest.wav", {"-r", "65518", "-b", "8", "-c", "1"}, "1");
    expectConverted("largest.wav");
    EXPECT_EQ(readFile(m_folder / "largest.vr").size(), 65534u);
    sox("too_large.wav", {"-r", "65519", "-b", "8", "-c", "1"}, "1");
    expectRefused("too_large.wav", "data too large\r\n");
}

// 16-bit, stereo and floating-point wave files all get the same message; a file that is not a wave
// at all gets a different one.
TEST_F(RealWave, OtherFormatsAreRefused) {
    const std::string message = "accept only 8bit mono wave format\r\n";
    sox("sox_s16.wav", {"-r", "8000", "-b", "16", "-c", "1"}, "0.01");
    expectRefused("sox_s16.wav", message);
    sox("sox_stereo.wav", {"-r", "8000", "-b", "8", "-c", "2"}, "0.01");
    expectRefused("sox_stereo.wav", message);
    sox("sox_float.wav", {"-r", "8000", "-e", "floating-point", "-b", "32", "-c", "1"}, "0.01");
    expectRefused("sox_float.wav", message);
    pythonWave("py_s16.wav", 1, 2, 100);
    expectRefused("py_s16.wav", message);
    pythonWave("py_stereo.wav", 2, 1, 100);
    expectRefused("py_stereo.wav", message);
    sox("sox.aiff", {"-r", "8000", "-b", "8", "-c", "1"}, "0.01");
    expectRefused("sox.aiff", "unknown format\r\n");
}

} // namespace
} // namespace audpak
