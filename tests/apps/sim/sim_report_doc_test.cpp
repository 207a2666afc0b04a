// docs/sim-report.md against the reports the sim writes: every key path,
// type, flag and trace event kind in its tables is what the sim writes, and
// the sim writes nothing the tables leave out, so the page cannot drift.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim_options.hpp"
#include "sim_session.hpp"
#include "temp_data_dir.hpp"
#include "through_home.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;
using Members = std::vector<std::pair<std::string, std::string>>;  // name, type, in order

constexpr const char* REPORT_SECTION = "## Report members";
constexpr const char* EVENTS_SECTION = "## Trace event kinds";
constexpr const char* ALWAYS = "—";
constexpr const char* SCREENSHOT = "screenshot";
// The members every event has; the others depend on its "type".
const std::set<std::string> EVENT_HEAD = {"frame", "time", "type"};

// What the page says.
struct ReportDoc {
    struct Row {
        std::string path, type, flag;
        int line = 0;
    };
    std::vector<Row> rows;
    std::map<std::string, Members> kinds;
};

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) cells.push_back(Trim(cell));
    return cells;
}

// "`name`" to "name"; "" when the cell is not exactly one code span.
std::string CodeSpan(const std::string& cell) {
    if (cell.size() < 3 || cell.front() != '`' || cell.back() != '`') return "";
    const std::string inner = cell.substr(1, cell.size() - 2);
    return inner.find('`') == std::string::npos ? inner : "";
}

ReportDoc ReadDoc() {
    std::ifstream in(PRISM_SIM_REPORT_DOC);
    if (!in) throw std::runtime_error("cannot read " + std::string(PRISM_SIM_REPORT_DOC));
    ReportDoc doc;
    std::string section;
    int lineNo = 0;
    const std::regex member("`(\\w+)` ([^,]+)");
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (line.starts_with("## ")) section = line;
        if (!line.starts_with("|") || (section != REPORT_SECTION && section != EVENTS_SECTION)) continue;
        const std::vector<std::string> cells = Cells(line);
        const std::string key = cells.empty() ? "" : CodeSpan(cells[0]);
        if (key.empty()) continue;  // a header or separator row
        const std::string where = "docs/sim-report.md line " + std::to_string(lineNo);
        if (section == REPORT_SECTION) {
            if (cells.size() < 4) throw std::runtime_error(where + ": a member row needs key, type, flag, meaning");
            const std::string flag = cells[2] == ALWAYS ? ALWAYS : CodeSpan(cells[2]);
            if (flag.empty()) throw std::runtime_error(where + ": the flag is — or one `--flag`");
            doc.rows.push_back({key, cells[1], flag, lineNo});
        } else {
            if (cells.size() < 3) throw std::runtime_error(where + ": a kind row needs kind, members, when");
            Members& members = doc.kinds[key];
            for (std::sregex_iterator m(cells[1].begin(), cells[1].end(), member), end; m != end; ++m)
                members.emplace_back((*m)[1], Trim((*m)[2]));
            if (members.empty()) throw std::runtime_error(where + ": no `member` type in the members");
        }
    }
    return doc;
}

std::string TypeOf(const Json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "boolean";
    if (value.is_number_integer()) return "integer";
    if (value.is_number()) return "number";
    if (value.is_string()) return "string";
    return value.is_array() ? "array" : "object";
}

// Whether a documented type ("integer or null") admits a value of `seen`'s type.
bool Admits(const std::string& documented, const std::string& seen) {
    static const std::set<std::string> KNOWN = {"string", "integer", "number", "boolean", "object", "array", "null"};
    std::stringstream in(documented);
    bool admits = false;
    for (std::string word; in >> word;) {
        if (word == "or") continue;
        if (!KNOWN.contains(word)) throw std::runtime_error("unknown type \"" + word + "\" in \"" + documented + "\"");
        admits = admits || word == seen || (word == "number" && seen == "integer");
    }
    return admits;
}

// What the sim wrote: the types seen at every key path, and every event's members.
struct Seen {
    std::map<std::string, std::set<std::string>> paths;
    std::vector<std::pair<std::string, Json>> events;  // kind, the event
};

void Collect(const Json& value, const std::string& path, Seen& seen) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            const std::string at = path.empty() ? key : path + "." + key;
            seen.paths[at].insert(TypeOf(member));
            if (at == "events") {
                for (const Json& event : member) {
                    for (const auto& [name, field] : event.items())
                        if (EVENT_HEAD.contains(name)) seen.paths["events[]." + name].insert(TypeOf(field));
                    seen.events.emplace_back(event.value("type", ""), event);
                }
            } else {
                Collect(member, at, seen);
            }
        }
    } else if (value.is_array()) {
        for (const Json& element : value)
            if (element.is_object()) Collect(element, path + "[]", seen);
    }
}

class SimReportDoc : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        doc = ReadDoc();
        // The run that fills every member: the script pauses and resumes, clicks
        // an object that is not there (a click and a warning in the log), makes
        // a combo of 4 and then lets the player run into a block, so the
        // game-over screen runs through its phases and its banner ad shows.
        folder.emplace();
        const auto script = folder->Path() / "input.txt";
        std::ofstream(script) << "0.5 pause\n0.6 resume\n1.0 click:UI/Nowhere\n"
                                 "3.0 key:Space\n3.2 key:A\n3.4 key:Space\n3.6 key:D\n";
        Collect(Run({"--scene", "MainGame", "--seed", "1", "--seconds", "60", "--until-over", "--after-over", "5",
                     "--trace", "--input", script.string()}),
                "", full);
        // The front door: from the entry scene to the mode cards of the home scene.
        const auto homeScript = folder->Path() / "home.txt";
        std::ofstream(homeScript) << test::THROUGH_HOME_TO_RUN;
        Collect(Run({"--seconds", "2.2", "--trace", "--input", homeScript.string()}), "", full);
        // The checkpoint mode: level 1 played to its finish, the result left
        // (the first run ends before the reload), then the reload, the
        // consumed result and the next level's unlock.
        const std::vector<std::string> level = {"--scene", "CheckPoint", "--level", "1", "--diamonds", "5,5,5",
                                                "--autoplay", "--trace", "--seconds"};
        for (const char* seconds : {"36", "46"}) {
            std::vector<std::string> args = level;
            args.push_back(seconds);
            Collect(Run(args), "", full);
        }
        // Every flag that adds members at once.
        const std::vector<std::string> everyFlag = {"--scene",  "MainGame", "--seconds", "2", "--trace", "--autoplay",
                                                    "--record", (folder->Path() / "run.replay").string()};
        std::vector<std::string> pictured = everyFlag;
        pictured.insert(pictured.end(), {"--screenshot", (folder->Path() / "run.png").string(), "--screenshot-after", "1"});
        try {
            everyFlagReport = Run(pictured);
        } catch (const std::runtime_error& e) {
            // A build without GL, or a machine where no GL context can be made.
            if (std::string(e.what()).find("--screenshot") == std::string::npos) throw;
            noScreenshot = e.what();
            everyFlagReport = Run(everyFlag);
        }
        Collect(everyFlagReport, "", full);
        for (const char* scene : {"MainGame", "Home"}) {
            plainReports.push_back(Run({"--scene", scene, "--seconds", "1"}));
            Collect(plainReports.back(), "", plain);
        }
    }
    static void TearDownTestSuite() { folder.reset(); }
    static Json Run(const std::vector<std::string>& args) { return SimSession(ParseSimOptions(args)).Run(); }

    // The documented rows this build can write.
    static std::vector<ReportDoc::Row> Rows() {
        std::vector<ReportDoc::Row> rows;
        for (const auto& row : doc.rows)
            if (noScreenshot.empty() || row.path.rfind(SCREENSHOT, 0) != 0) rows.push_back(row);
        return rows;
    }
    static bool TopLevel(const std::string& path) { return path.find_first_of(".[") == std::string::npos; }

    static inline std::optional<TempDataDir> folder;
    static inline ReportDoc doc;
    static inline Seen full, plain;
    static inline Json everyFlagReport;
    static inline std::vector<Json> plainReports;
    static inline std::string noScreenshot;
};

TEST_F(SimReportDoc, EveryKeyPathWrittenIsDocumentedAndEveryDocumentedOneIsWritten) {
    if (!noScreenshot.empty()) RecordProperty("screenshot", "not checked: " + noScreenshot);
    std::set<std::string> documented;
    for (const auto& row : Rows()) EXPECT_TRUE(documented.insert(row.path).second) << row.path << " twice";
    for (const auto& [path, types] : full.paths) EXPECT_TRUE(documented.contains(path)) << path << " is not documented";
    for (const auto& path : documented) EXPECT_TRUE(full.paths.contains(path)) << path << " is documented, never written";
}

TEST_F(SimReportDoc, EveryEventHasItsKindsDocumentedMembersInOrder) {
    std::set<std::string> kindsSeen;
    for (const auto& [kind, event] : full.events) {
        kindsSeen.insert(kind);
        const auto documented = doc.kinds.find(kind);
        if (documented == doc.kinds.end()) {
            ADD_FAILURE() << "the event kind \"" << kind << "\" is not documented: " << event;
            continue;
        }
        std::vector<std::string> names, expected;
        for (const auto& [name, value] : event.items())
            if (!EVENT_HEAD.contains(name)) names.push_back(name);
        for (const auto& [name, type] : documented->second) {
            expected.push_back(name);
            if (event.contains(name)) {
                EXPECT_TRUE(Admits(type, TypeOf(event[name])))
                    << kind << "." << name << " is documented " << type << ", written " << event[name];
            }
        }
        EXPECT_EQ(names, expected) << "the members of " << event;
    }
    for (const auto& [kind, members] : doc.kinds)
        EXPECT_TRUE(kindsSeen.contains(kind)) << "the event kind " << kind << " is documented, never traced";
}

TEST_F(SimReportDoc, EveryValueWrittenHasItsDocumentedType) {
    std::map<std::string, std::string> documented;
    for (const auto& row : Rows()) documented[row.path] = row.type;
    for (const Seen* seen : {&full, &plain})
        for (const auto& [path, types] : seen->paths) {
            if (!documented.contains(path)) continue;  // the key test names it
            for (const auto& type : types) {
                EXPECT_TRUE(Admits(documented[path], type))
                    << path << " is documented " << documented[path] << ", written as " << type;
            }
        }
}

TEST_F(SimReportDoc, TheFlagColumnSaysWhichMembersEveryReportHasAndTheOrderIsTheReports) {
    std::vector<std::string> always, all;
    for (const auto& row : Rows()) {
        if (!TopLevel(row.path)) continue;
        all.push_back(row.path);
        if (row.flag == ALWAYS) always.push_back(row.path);
        else EXPECT_NE(std::string(SIM_USAGE).find(row.flag + " "), std::string::npos) << row.flag << " is no flag";
    }
    for (const Json& report : plainReports) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : report.items()) keys.push_back(key);
        EXPECT_EQ(keys, always) << "a report without flags, in the " << report["scene"] << " scene";
    }
    std::vector<std::string> keys;
    for (const auto& [key, value] : everyFlagReport.items()) keys.push_back(key);
    EXPECT_EQ(keys, all) << "a report with every flag";
}

}  // namespace
}  // namespace prism
