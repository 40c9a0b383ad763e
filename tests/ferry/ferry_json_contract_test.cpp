// The --json contract: every command's document, after success and after
// failure, holds exactly the members that ferry(1) documents for it, each of
// the documented type. The tables are read from the man page itself, so the
// page and the program cannot drift apart.

#include "tests/ferry/ferry_rig.h"
#include "tests/support/entry_maker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace pf::test {
namespace {

using Json = nlohmann::json;

// One row of a man-page table. The type lists alternatives separated by '|', and "absent" allows
// the member to be missing.
struct Field {
    std::string name; // "entries[].path" for a member of an array's objects
    std::string type; // "string", "number|null", "number|absent", ...
};

// The tables of ferry(1)'s JSON OUTPUT, by command ("every command" holds
// the members of every document).
std::map<std::string, std::vector<Field>> documentedFields() {
    // The path comes from the FERRY_MAN_PAGE macro. If the file cannot be opened, getline fails at
    // once and the returned map is empty, which the test's ASSERT on "every command" then reports.
    std::ifstream page(FERRY_MAN_PAGE);
    std::map<std::string, std::vector<Field>> tables;
    std::string line;
    std::string command;
    bool inTable = false;
    while (std::getline(page, line)) {
        // The marker is a roff comment, so the man page can name each table's command without
        // showing the name to readers.
        const std::string marker = ".\\\" json-fields: ";
        if (line.starts_with(marker)) {
            command = line.substr(marker.size());
            continue;
        }
        // This is checked before the command.empty() test so that .TE ends the table and its
        // command together. Rows after it are skipped until the next marker.
        if (line == ".TE") {
            inTable = false;
            command.clear();
        }
        if (command.empty())
            continue;
        if (line == ".TS") {
            inTable = true;
            // The line right after .TS gives the column formats and is not a row.
            std::getline(page, line); // the format line
            continue;
        }
        if (!inTable || line.find('\t') == std::string::npos)
            continue;
        std::istringstream cells(line);
        Field field;
        std::getline(cells, field.name, '\t');
        std::getline(cells, field.type, '\t');
        std::string name;
        // Removes the roff escape from "\-" by dropping the backslash and keeping the hyphen, so
        // "read\-only" becomes "read-only".
        for (std::size_t i = 0; i < field.name.size(); ++i)
            if (!(field.name[i] == '\\' && i + 1 < field.name.size() && field.name[i + 1] == '-'))
                name += field.name[i];
        field.name = name;
        tables[command].push_back(field);
    }
    return tables;
}

// Returns true if any '|'-separated alternative matches the value's JSON type. The value 5 matches
// "number|null", and null does not match "string". "absent" never matches here, because the caller
// handles missing members.
bool hasType(const Json& value, const std::string& types) {
    std::istringstream alternatives(types);
    for (std::string type; std::getline(alternatives, type, '|');) {
        if ((type == "string" && value.is_string()) || (type == "number" && value.is_number()) ||
            (type == "boolean" && value.is_boolean()) || (type == "array" && value.is_array()) ||
            (type == "object" && value.is_object()) || (type == "null" && value.is_null()))
            return true;
    }
    return false;
}

// Checks `object` against the fields of `fields` under `prefix` ("" for the
// document, "entries[]." for an array's objects).
void checkObject(const Json& object, const std::vector<Field>& fields, const std::string& prefix,
                 const std::string& where) {
    ASSERT_TRUE(object.is_object()) << where;
    std::set<std::string> documented;
    for (const Field& field : fields) {
        if (!field.name.starts_with(prefix))
            continue;
        const std::string member = field.name.substr(prefix.size());
        if (member.find('.') != std::string::npos)
            continue; // a member of a deeper object
        documented.insert(member);
        if (!object.contains(member)) {
            // A documented member may be missing only when its type lists "absent".
            EXPECT_NE(field.type.find("absent"), std::string::npos) << where << ": no " << field.name;
            continue;
        }
        const Json& value = object[member];
        EXPECT_TRUE(hasType(value, field.type)) << where << ": " << field.name << " is " << value.dump();
        if (value.is_array())
            for (const Json& element : value)
                if (element.is_object())
                    checkObject(element, fields, prefix + member + "[].", where);
    }
    for (const auto& [member, value] : object.items())
        EXPECT_TRUE(documented.contains(member)) << where << ": " << prefix << member << " is not documented";
}

class FerryJsonContract : public FerryRig {};

TEST_F(FerryJsonContract, EveryDocumentHoldsTheDocumentedMembers) {
    const auto tables = documentedFields();
    ASSERT_TRUE(tables.contains("every command"));
    cartsim::Cartridge cart;
    seed(cart, "rom0", "GAME", 300);
    seed(cart, "ram0", "SAVE", 100);
    startCartridge({}, std::move(cart));
    writeEntry(path("tool.vx").string(), "TOOL", "tool", 200);
    std::filesystem::create_directory(path("back"));
    std::filesystem::create_directory(path("mirror"));
    writeEntry(path("mirror/m.vx").string(), "MIRROR", "m", 50);

    // The rows run in order against one cartridge, and each depends on those before it. The second
    // put of tool.vx is refused (code 4), and mv renames TOOL to TOOL2 before rm deletes TOOL2. A
    // null command is for lines that fail before any command could be named.
    const struct {
        std::vector<std::string> args;
        const char* command; // nullptr: none could be named
        int code;
    } runs[] = {
        {{"ls"}, "ls", 0},
        {{"ls", "ram0"}, "ls", 0},
        {{"df"}, "df", 0},
        {{"get", "GAME", "-o", "back"}, "get", 0},
        {{"get", "NOTHERE", "-o", "back"}, "get", 4},
        {{"get", "A", "-O", "x", "-o", "back"}, "get", 1},
        {{"put", "tool.vx"}, "put", 0},
        {{"put", "tool.vx"}, "put", 4},
        {{"put", "missing.bin"}, "put", 1},
        {{"sync", "mirror", "--dry-run"}, "sync", 0},
        {{"sync", "mirror"}, "sync", 0},
        {{"sync", "nowhere"}, "sync", 1},
        {{"setinfo", "TOOL", "text"}, "setinfo", 0},
        {{"mv", "TOOL", "TOOL2"}, "mv", 0},
        {{"mv", "NOTHERE", "X"}, "mv", 4},
        {{"rm", "TOOL2"}, "rm", 0},
        {{"rm", "NOTHERE"}, "rm", 4},
        {{"defrag", "rom0"}, "defrag", 0},
        {{"newfs", "ram0", "--yes"}, "newfs", 0},
        {{"date"}, "date", 0},
        {{"date", "--set", "now"}, "date", 0},
        {{"date", "--set", "soon"}, "date", 1},
        {{"info"}, "info", 0},
        {{"ports"}, "ports", 0},
        {{"bogus"}, "bogus", 1},
        {{"--frobnicate", "ls"}, nullptr, 1},
        {{}, nullptr, 1},
    };
    for (const auto& run : runs) {
        std::vector<std::string> args{"--json"};
        args.insert(args.end(), run.args.begin(), run.args.end());
        const ProcessResult result = ferry(args);
        const std::string where = ::testing::PrintToString(run.args);
        EXPECT_EQ(result.code, run.code) << where << result.err;
        Json document;
        // The standard output must parse as JSON even when the run fails.
        ASSERT_NO_THROW(document = Json::parse(result.out)) << where << ": " << result.out;
        EXPECT_EQ(document["exitCode"], run.code) << where;
        if (run.command)
            EXPECT_EQ(document["command"], run.command) << where;
        else
            EXPECT_TRUE(document["command"].is_null()) << where;
        // The errors member is empty exactly when the exit code is 0.
        EXPECT_EQ(document["errors"].empty(), run.code == 0) << where << result.out;
        std::vector<Field> fields = tables.at("every command");
        // Wrong usage sends nothing: only the members of every document.
        if (run.code != 1 && run.command && tables.contains(run.command)) {
            const auto& own = tables.at(run.command);
            fields.insert(fields.end(), own.begin(), own.end());
        } else {
            EXPECT_EQ(document.size(), 3u) << where << ": a wrong command line has only the common members";
        }
        checkObject(document, fields, "", where);
    }
}

// Error kinds and reply codes as a script branches on them.
TEST_F(FerryJsonContract, ErrorsSayTheirKindAndTheCartridgesReplyCode) {
    startCartridge();
    const Json refused = document(ferry({"--json", "rm", "NOTHERE"}));
    ASSERT_EQ(refused["errors"].size(), 1u);
    EXPECT_EQ(refused["errors"][0]["kind"], "refused");
    EXPECT_EQ(refused["errors"][0]["replyCode"], 450);

    const Json usage = document(ferry({"--json", "get"}));
    EXPECT_EQ(usage["errors"][0]["kind"], "usage");
    EXPECT_FALSE(usage["errors"][0].contains("replyCode"));

    // Writes to /dev/full fail with ENOSPC, so the log cannot be written. That counts as an output
    // error with exit code 5.
    const Json output = document(ferry({"--json", "--log", "/dev/full", "ls"}));
    EXPECT_EQ(output["exitCode"], 5);
    ASSERT_EQ(output["errors"].size(), 1u);
    EXPECT_EQ(output["errors"][0]["kind"], "output");

    // The port path is never created and the simulator is stopped, so the open fails with kind
    // "port" and exit code 2. The message must fit on one line.
    usePort(path("ttyUSB9").string());
    m_simulator.reset();
    const Json port = document(ferry({"--json", "ls"}));
    EXPECT_EQ(port["exitCode"], 2);
    EXPECT_EQ(port["errors"][0]["kind"], "port");
    EXPECT_EQ(port["errors"][0]["message"].get<std::string>().find('\n'), std::string::npos);
}

// Names from the cartridge keep their bytes in the document, control bytes
// escaped as JSON requires; dates are ISO 8601.
TEST_F(FerryJsonContract, ListingsGivePathsIsoDatesAndEscapedNames) {
    cartsim::Cartridge cart;
    // The name carries an ESC sequence. The raw output must not hold the ESC byte, while the
    // parsed name must still equal the original bytes, so JSON escaping hides the byte without
    // changing it.
    seed(cart, "rom0", "A\x1b[2JB", 10);
    startCartridge({}, std::move(cart));
    const ProcessResult run = ferry({"--json", "ls"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    const Json entry = document(run)["entries"][0];
    EXPECT_EQ(entry["name"], "A\x1b[2JB");
    EXPECT_EQ(entry["path"], "/rom0/A\x1b[2JB");
    // regex_match must cover the whole string, so the date is exactly YYYY-MM-DDTHH:MM with
    // nothing after the minutes.
    EXPECT_TRUE(
        std::regex_match(entry["date"].get<std::string>(), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d)")))
        << entry["date"];
}

} // namespace
} // namespace pf::test
