// The examples the kit documents compile as documented: every example of
// the language's manual page gives the bytes the page states, and the
// sample game's scores and instrument file compile without a warning.

#include "string_listing.h"
#include "tests/support/file_contents.h"

#include "tools/audpak/instrument_compiler.h"
#include "tools/audpak/mml/mml_compiler.h"
#include "tools/audpak/source_warnings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace audpak {
namespace {

const std::filesystem::path kSourceDir = PF_SOURCE_DIR;

// One example of the page: the text before the arrows, the bytes after them.
struct PageExample {
    std::string kind;  // "music", "header", "effects<n>", "instruments", "instruments-head"
    std::string topic; // what it shows, named in the marker comment
    int line = 0;      // of the example's last line in the page
    std::string text;
    std::vector<std::uint8_t> bytes;
};

PageExample exampleOf(const std::string& kind, const std::string& topic = {}, std::string text = {}) {
    PageExample example;
    example.kind = kind;
    example.topic = topic;
    example.text = std::move(text);
    return example;
}

// The example lines as roff holds them, with the escapes the page uses
// turned back into the characters they print. Any other escape fails, so
// that an example never says more than the parser reads.
std::string unescape(const std::string& roff, int line) {
    static const std::map<std::string, std::string> kEscapes{
        {"\\-", "-"},   {"\\e", "\\"},  {"\\(ti", "~"}, {"\\(ha", "^"},
        {"\\(aq", "'"}, {"\\(ga", "`"}, {"\\&", ""},
    };
    std::string text;
    for (std::size_t i = 0; i < roff.size();) {
        if (roff[i] != '\\') {
            text += roff[i++];
            continue;
        }
        bool known = false;
        for (const auto& [escape, character] : kEscapes) {
            if (roff.compare(i, escape.size(), escape) == 0) {
                text += character;
                i += escape.size();
                known = true;
                break;
            }
        }
        if (!known) {
            ADD_FAILURE() << "line " << line << ": an escape the examples do not take: " << roff.substr(i);
            ++i;
        }
    }
    return text;
}

std::vector<std::uint8_t> hexBytes(const std::string& text, int line) {
    std::vector<std::uint8_t> bytes;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (word.size() != 2 || word.find_first_not_of("0123456789ABCDEF") != std::string::npos) {
            ADD_FAILURE() << "line " << line << ": not a byte: " << word;
            continue;
        }
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(word, nullptr, 16)));
    }
    return bytes;
}

// The lines of one .EX block: a line holding the arrow ends a text (the part
// before the arrow being its last line, when not blank); further arrow lines
// continue its bytes; a line without an arrow after them starts the next
// example.
void readBlock(const std::vector<std::pair<int, std::string>>& lines, const std::string& kind,
               const std::string& topic, std::vector<PageExample>& examples) {
    static const std::string kArrow = "\\(->";
    PageExample current = exampleOf(kind, topic);
    std::vector<std::string> textLines;
    bool inBytes = false;
    const auto finish = [&] {
        current.text.clear();
        for (std::size_t i = 0; i < textLines.size(); ++i) {
            current.text += (i ? "\n" : "") + textLines[i];
        }
        examples.push_back(current);
        current = exampleOf(kind, topic);
        textLines.clear();
        inBytes = false;
    };
    for (const auto& [number, roff] : lines) {
        const std::size_t arrow = roff.find(kArrow);
        std::string before = roff.substr(0, arrow);
        before.erase(before.find_last_not_of(' ') + 1);
        if (arrow == std::string::npos) {
            if (inBytes) {
                finish();
            }
            textLines.push_back(unescape(before, number));
            continue;
        }
        if (inBytes && !before.empty()) {
            finish();
        }
        if (!before.empty()) {
            textLines.push_back(unescape(before, number));
        }
        const std::vector<std::uint8_t> more = hexBytes(roff.substr(arrow + kArrow.size()), number);
        current.bytes.insert(current.bytes.end(), more.begin(), more.end());
        current.line = number;
        inBytes = true;
    }
    if (inBytes) {
        finish();
    } else {
        ADD_FAILURE() << kind << " " << topic << ": an example without bytes";
    }
}

// Every block of examples, each marked by the comment
// ".\" example KIND TOPIC" on the line before its ".EX".
std::vector<PageExample> readExamples(const std::filesystem::path& page) {
    std::istringstream text(pf::test::readFile(page.string()));
    std::vector<PageExample> examples;
    std::string line;
    int number = 0;
    std::string kind;
    std::string topic;
    std::vector<std::pair<int, std::string>> block;
    bool inBlock = false;
    while (std::getline(text, line)) {
        ++number;
        if (line.starts_with(".\\\" example ")) {
            std::istringstream words(line.substr(12));
            words >> kind >> topic;
        } else if (line == ".EX" && !kind.empty()) {
            inBlock = true;
            block.clear();
        } else if (line == ".EE" && inBlock) {
            readBlock(block, kind, topic, examples);
            inBlock = false;
            kind.clear();
        } else if (inBlock) {
            block.emplace_back(number, line);
        }
    }
    return examples;
}

struct Result {
    std::vector<std::uint8_t> bytes; // from byte 8, the end of the resource header
    std::string warnings;
};

Result compileExample(const PageExample& example) {
    auto out = std::make_unique<ResultBuffer>();
    test::StringListing listing;
    SourceWarnings warnings;
    std::size_t length = 0;
    const Source source{example.text};
    if (example.kind.starts_with("instruments")) {
        length = compileInstruments(source, *out, &listing, 0, &warnings);
    } else {
        const int effects = example.kind.starts_with("effects") ? std::stoi(example.kind.substr(7)) : 0;
        length = compileMml(source, *out, &listing, effects, &warnings);
    }
    return {std::vector<std::uint8_t>(out->data() + 8, out->data() + length), warnings.text()};
}

// Where the bytes an example states start, counted from the end of the
// resource header.
std::size_t firstStatedByte(const std::string& kind) {
    if (kind == "music") {
        return 24 - 8;
    }
    if (kind == "instruments") {
        return 32 - 8;
    }
    return 0;
}

TEST(LanguagePage, EveryExampleGivesTheBytesItStates) {
    const std::vector<PageExample> examples = readExamples(kSourceDir / "doc/man/pocketforge-mml.5");
    std::set<std::string> topics;
    for (const PageExample& example : examples) {
        SCOPED_TRACE("pocketforge-mml.5:" + std::to_string(example.line) + " (" + example.topic +
                     "): " + example.text);
        topics.insert(example.topic);
        const Result result = compileExample(example);
        const std::size_t from = std::min(firstStatedByte(example.kind), result.bytes.size());
        EXPECT_EQ(std::vector<std::uint8_t>(result.bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                            result.bytes.end()),
                  example.bytes);
        EXPECT_EQ(result.warnings, "");
    }
    // Every command of the score and every section of the instrument file
    // has its example.
    const std::set<std::string> expected{
        "notes",
        "accidentals",
        "rests",
        "length",
        "dot",
        "tie",
        "ticks",
        "legato",
        "slide",
        "octave",
        "default-length",
        "gate",
        "volume",
        "tempo",
        "program",
        "vibrato-envelope",
        "noise-sweep-wave",
        "transpose",
        "mark",
        "sharp-marks",
        "loop",
        "loop-skip",
        "tracks",
        "comment",
        "end",
        "effects",
        "wave",
        "envelope",
        "vibrato",
        "drum",
        "instrument",
        "names",
    };
    EXPECT_EQ(topics, expected);
}

// The sample game's sources are what a developer copies first: they must
// compile without a warning.
TEST(SampleGame, SourcesCompileWithoutWarnings) {
    const std::vector<std::pair<std::string, std::string>> samples = {
        {"theme.mml", "music"},
        {"jump.mml", "effects1"},
        {"bank.prg", "instruments"},
    };
    for (const auto& [file, kind] : samples) {
        SCOPED_TRACE(file);
        const Result result =
            compileExample(exampleOf(kind, "", pf::test::readFile((kSourceDir / "samples" / file).string())));
        EXPECT_FALSE(result.bytes.empty());
        EXPECT_EQ(result.warnings, "");
    }
}

} // namespace
} // namespace audpak
