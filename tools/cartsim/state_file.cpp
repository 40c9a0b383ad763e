/*
 * Saves a cartridge's clock offset and its ROM0 and RAM0 areas as one text file with the raw entry
 * bytes embedded, and loads such a file back. saveState builds the whole text in memory and passes
 * it to a replacement file, which must open, write and commit. loadState checks the magic line and
 * the clock line, then reads the areas in the order saveState wrote them. StateReader parses line
 * by line and turns every malformed or conflicting item into a StateError prefixed with the file's
 * name.
 */
#include "tools/cartsim/state_file.h"

#include "entry/replacement_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace cartsim {

namespace {

// Compared against the whole first line, so any other first line is refused, even one that differs
// only in its number.
constexpr std::string_view kStateMagic = "cartsim state 1";
// No entry can be longer than a header and 65535 blocks of data.
constexpr std::size_t kLongestEntry = 128 + 65535ULL * 128;

// The entry bytes follow their "entry <n>" line directly, with no newline after them, so the next
// keyword line starts right after byte n and the reader must take exactly n bytes.
void writeArea(std::ostream& out, const CartArea& area) {
    out << "area " << area.word() << ' ' << area.garbageBlocks() << ' ' << area.entries().size() << '\n';
    for (const CartEntry& e : area.entries()) {
        out << "entry " << e.bytes().size() << '\n';
        out.write(reinterpret_cast<const char*>(e.bytes().data()),
                  static_cast<std::streamsize>(e.bytes().size()));
    }
}

class StateReader {
  public:
    // Holds references to the stream and the name, so it must not outlive the loadState call that
    // made it.
    StateReader(std::istream& in, const std::string& path) : m_in(in), m_path(path) {}

    // The next line, split at blanks; it must start with `keyword`.
    std::istringstream line(std::string_view keyword) {
        // The keyword passed in carries its trailing blank, so the rest of the line starts at the
        // first value; end of file counts as a missing keyword.
        std::string text;
        if (!std::getline(m_in, text) || !text.starts_with(keyword)) {
            fail("expected \"" + std::string(keyword) + "\"");
        }
        std::istringstream words(text.substr(keyword.size()));
        return words;
    }

    // Example: number<std::uint32_t> on the words "7 3" yields 7 and leaves "3" for the next call.
    template <typename T> T number(std::istringstream& words, std::string_view what) {
        T value{};
        if (!(words >> value)) {
            fail("bad " + std::string(what));
        }
        return value;
    }

    void readArea(CartArea& area) {
        auto words = line("area ");
        std::string word;
        words >> word;
        // The area's word must match, so a file whose areas come in another order is refused
        // rather than loaded into the wrong area.
        if (word != area.word()) {
            fail("expected the area " + area.word() + ", not \"" + word + "\"");
        }
        const auto garbage = number<std::uint32_t>(words, "block count");
        const auto count = number<std::size_t>(words, "entry count");
        area.setGarbageBlocks(garbage);
        for (std::size_t i = 0; i < count; ++i) {
            readEntry(area);
        }
    }

    [[noreturn]] void fail(const std::string& why) const { throw StateError(m_path + ": " + why); }

  private:
    void readEntry(CartArea& area) {
        auto words = line("entry ");
        const auto size = number<std::size_t>(words, "entry length");
        if (size > kLongestEntry) {
            fail("entry too long");
        }
        std::vector<std::uint8_t> bytes(size);
        // A short read means the file ended before the count given on the entry line.
        if (!m_in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
            fail("file ends inside an entry");
        }
        auto entry = CartEntry::fromBytes(bytes);
        if (!entry) {
            fail("an entry without a valid header");
        }
        // The name is copied before the entry is moved into the area, for the duplicate-name
        // message.
        const std::string name = entry->name();
        // fail never returns, so no case runs into the next one.
        switch (area.store(std::move(*entry))) {
        case StoreResult::Stored:
            return;
        case StoreResult::NameTaken:
            fail("two entries named \"" + name + "\" in " + area.word());
        case StoreResult::Full:
            fail("the entries do not fit into " + area.word() + "'s capacity");
        }
    }

    std::istream& m_in;
    const std::string& m_path;
};

} // namespace

void saveState(const Cartridge& cart, const std::string& path) {
    std::ostringstream text;
    text << kStateMagic << '\n' << "clock " << cart.clockOffset() << '\n';
    writeArea(text, cart.rom0());
    writeArea(text, cart.ram0());
    pf::ReplacementFile file(path);
    if (!file.open() || !file.write(text.str()) || !file.commit())
        throw StateError("cannot write " + path + " (" + std::strerror(errno) + ")");
}

void loadState(Cartridge& cart, const std::string& path) {
    // Binary mode keeps the entry bytes unchanged on platforms that translate line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw StateError("cannot open " + path + " (" + std::strerror(errno) + ")");
    }
    loadState(cart, in, path);
}

void loadState(Cartridge& cart, std::istream& in, const std::string& path) {
    StateReader reader(in, path);
    std::string magic;
    // The magic line is read straight from the stream and compared whole, unlike the prefix check
    // that StateReader::line makes.
    if (!std::getline(in, magic) || magic != kStateMagic) {
        reader.fail("not a cartsim state file");
    }
    auto clock = reader.line("clock ");
    cart.setClockOffset(reader.number<std::int64_t>(clock, "clock offset"));
    // ROM0 before RAM0, the order saveState writes them.
    reader.readArea(cart.rom0());
    reader.readArea(cart.ram0());
}

} // namespace cartsim
