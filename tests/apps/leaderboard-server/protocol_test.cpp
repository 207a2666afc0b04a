// The protocol suite: the real server program over loopback HTTP, run once
// per storage backend. What a client of the service sees: the commands, the
// formats byte for byte, best-kept entries, orders and ranges, capacity, and
// the refusals.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <sstream>

#include "backend_param.hpp"
#include "social/dreamlo_board_client.hpp"
#include "social/dreamlo_board_record.hpp"
#include "load/server_process.hpp"
#include "support/temp_folder.hpp"
#include "support/test_boards.hpp"

namespace prism::leaderboard {
namespace {

class ProtocolTest : public test::BackendTest {
protected:
    void SetUp() override {
        test::BackendTest::SetUp();
        if (IsSkipped()) return;
        boardsFile = test::WriteBoardsFile(folder.path, boards);
        Start();
    }

    void Start() {
        server = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--listen", "127.0.0.1:0", "--boards", boardsFile.string(), "--db", db,
                                     "--rate-limit", "0"},
            folder.path / "server.log");
        ASSERT_TRUE(server->Started()) << server->FirstLine() << "\n" << server->Log();
        client = std::make_unique<httplib::Client>(server->Client());
    }

    HttpReply Write(std::size_t board, const std::string& path) {
        return HttpGet(*client, "/lb/" + boards[board].privateCode + "/" + path);
    }
    HttpReply Read(std::size_t board, const std::string& path) {
        return HttpGet(*client, "/lb/" + boards[board].publicCode + "/" + path);
    }
    std::string Pipe(std::size_t board = 0) { return Read(board, "pipe").body; }

    // The date field of each pipe line, in order.
    static std::vector<std::string> Dates(const std::string& pipe) {
        std::vector<std::string> dates;
        std::istringstream lines(pipe);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            std::istringstream parts(line);
            for (std::string field; std::getline(parts, field, '|');) fields.push_back(field);
            dates.push_back(fields.size() > 4 ? fields[4] : "");
        }
        return dates;
    }

    std::vector<BoardConfig> boards = test::MakeBoards({100, 3});
    std::filesystem::path boardsFile;
    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_P(ProtocolTest, AddsAnswerOkAndTheBoardReadsInEveryFormat) {
    HttpReply add = Write(0, "add/Ann/120");
    EXPECT_EQ(add.status, 200);
    EXPECT_EQ(add.body, "OK");
    HttpReply addPipe = Write(0, "add-pipe/Bob%20B/150/3/Bob%20%22the%22%20<b>");
    ASSERT_EQ(addPipe.status, 200);
    auto dates = Dates(addPipe.body);
    ASSERT_EQ(dates.size(), 2u) << addPipe.body;
    EXPECT_EQ(addPipe.body, "Bob B|150|3|Bob \"the\" <b>|" + dates[0] + "|0\nAnn|120|0||" + dates[1] + "|1\n");
    EXPECT_EQ(Pipe(), addPipe.body);

    struct Case {
        std::string path;
        std::string body;
        std::string type;
    } cases[] = {
        {"json",
         R"({"dreamlo":{"leaderboard":{"entry":[{"name":"Bob B","score":"150","seconds":"3","text":"Bob \"the\" <b>","date":")" +
             dates[0] + R"("},{"name":"Ann","score":"120","seconds":"0","text":"","date":")" + dates[1] + R"("}]}}})",
         "application/json"},
        {"xml",
         "<dreamlo><leaderboard><entry><name>Bob B</name><score>150</score><seconds>3</seconds>"
         "<text>Bob &quot;the&quot; &lt;b&gt;</text><date>" + dates[0] + "</date></entry><entry><name>Ann</name>"
         "<score>120</score><seconds>0</seconds><text></text><date>" + dates[1] + "</date></entry></leaderboard></dreamlo>",
         "text/xml"},
        {"quote",
         "\"Bob B\",\"150\",\"3\",\"Bob \"\"the\"\" <b>\",\"" + dates[0] + "\",\"0\"\n\"Ann\",\"120\",\"0\",\"\",\"" +
             dates[1] + "\",\"1\"\n",
         "text/plain"},
        {"pipe-asc", "Ann|120|0||" + dates[1] + "|0\nBob B|150|3|Bob \"the\" <b>|" + dates[0] + "|1\n", "text/plain"},
    };
    for (const auto& c : cases) {
        HttpReply read = Read(0, c.path);
        EXPECT_EQ(read.status, 200) << c.path;
        EXPECT_EQ(read.body, c.body) << c.path;
        EXPECT_EQ(read.headers.find("Content-Type")->second.rfind(c.type, 0), 0u) << c.path;
        // The private code reads too, as on the service.
        EXPECT_EQ(HttpGet(*client, "/lb/" + boards[0].privateCode + "/" + c.path).body, c.body) << c.path;
    }
}

TEST_P(ProtocolTest, OneEntryPerNameAndTheHigherScoreIsKept) {
    Write(0, "add/Ann/100/9/first");
    std::string first = Read(0, "pipe-get/Ann").body;
    ASSERT_EQ(first.rfind("Ann|100|9|first|", 0), 0u) << first;
    EXPECT_EQ(Write(0, "add/Ann/99/1/lower").body, "OK");
    EXPECT_EQ(Write(0, "add/Ann/100/0/equal").body, "OK");
    EXPECT_EQ(Read(0, "pipe-get/Ann").body, first);  // not even the seconds, text or date change
    Write(0, "add/Ann/101/2/higher");
    EXPECT_EQ(Read(0, "pipe-get/Ann").body.rfind("Ann|101|2|higher|", 0), 0u);
    Write(0, "add/ann/5");  // another name: names are case-sensitive
    EXPECT_EQ(Dates(Pipe()).size(), 2u);
}

TEST_P(ProtocolTest, OrdersRangesAndThePathFormsClientsSend) {
    // Scores 50 40 30 20 10; seconds run the other way round.
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i)
        Write(0, "add/" + std::string(names[i]) + "/" + std::to_string(50 - i * 10) + "/" + std::to_string(i));
    auto namesOf = [](const std::string& pipe) {
        std::string out;
        std::istringstream lines(pipe);
        for (std::string line; std::getline(lines, line);)
            out += line.substr(0, line.find('|')) + line.substr(line.rfind('|') + 1);
        return out;
    };
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"pipe", "A0B1C2D3E4"},          {"pipe/", "A0B1C2D3E4"},      {"pipe/0", "A0B1C2D3E4"},
        {"pipe/0/0", "A0B1C2D3E4"},      {"pipe/2", "A0B1"},           {"pipe/1/2", "B1C2"},
        {"pipe/3/0", "D3E4"},            {"pipe/9/1", ""},             {"pipe-asc", "E0D1C2B3A4"},
        {"pipe-seconds", "E0D1C2B3A4"},  {"pipe-seconds-asc/2", "A0B1"}, {"pipe-date", "E0D1C2B3A4"},
        {"pipe-date-asc/1/1", "B1"},
    };
    for (const auto& c : cases) EXPECT_EQ(namesOf(Read(0, c.path).body), c.expected) << c.path;

    std::string json = Write(0, "add-json-seconds-asc/F/1/0/").body;
    EXPECT_EQ(json.rfind(R"({"dreamlo":{"leaderboard":{"entry":[{"name":"A","score":"50","seconds":"0")", 0), 0u) << json;
    EXPECT_NE(Write(0, "add-xml/G/1").body.find("<name>G</name>"), std::string::npos);
    EXPECT_EQ(Write(0, "add-quote-asc/H/0").body.rfind("\"H\",\"0\"", 0), 0u);
}

TEST_P(ProtocolTest, GetDeleteAndClear) {
    Write(0, "add/Ann/5");
    Write(0, "add/Bob/7");
    EXPECT_EQ(Read(0, "pipe-get/Bob").body.substr(0, 8), "Bob|7|0|");
    EXPECT_EQ(Read(0, "pipe-get/Bob").body.back(), '\n');
    HttpReply absent = Read(0, "pipe-get/Eve");
    EXPECT_EQ(absent.status, 200);
    EXPECT_EQ(absent.body, "");
    // The other -get forms answer the whole board, as the service does.
    EXPECT_EQ(Read(0, "json-get/Bob").body, Read(0, "json").body);
    EXPECT_EQ(Read(0, "xml-get/Eve").body, Read(0, "xml").body);

    EXPECT_EQ(Write(0, "delete/Bob").body, "OK");
    EXPECT_EQ(Write(0, "delete/Bob/").body, "OK");  // already gone: still OK
    EXPECT_EQ(Dates(Pipe()).size(), 1u);
    EXPECT_EQ(Write(0, "clear/").body, "OK");
    EXPECT_EQ(Pipe(), "");
    EXPECT_EQ(Read(0, "json").body, R"({"dreamlo":{"leaderboard":null}})");
    EXPECT_EQ(Read(0, "xml").body, "<dreamlo><leaderboard /></dreamlo>");
    Write(0, "add/Solo/1/2/t");
    EXPECT_EQ(Read(0, "json").body.rfind(R"({"dreamlo":{"leaderboard":{"entry":{"name":"Solo")", 0), 0u);
}

TEST_P(ProtocolTest, AFullBoardKeepsItsBest) {
    for (int score : {10, 20, 30}) Write(1, "add/p" + std::to_string(score) + "/" + std::to_string(score));
    EXPECT_EQ(Write(1, "add/low/5").body, "OK");  // answered OK, not kept
    Write(1, "add/high/25");
    std::string pipe = Pipe(1);
    EXPECT_EQ(pipe.find("low"), std::string::npos);
    EXPECT_EQ(pipe.find("p10"), std::string::npos);
    EXPECT_EQ(Dates(pipe).size(), 3u);
    EXPECT_EQ(pipe.rfind("p30|30|", 0), 0u) << pipe;
}

TEST_P(ProtocolTest, NamesAndTextsAreCleaned) {
    Write(0, "add/a%2Fb%7Cc*d%0A/1/0/x%7Cy%2Fz*%0D");
    Write(0, "add/A+B/2");
    EXPECT_EQ(Read(0, "pipe-get/abcd").body.rfind("abcd|1|0|xyz|", 0), 0u) << Pipe();
    EXPECT_EQ(Read(0, "pipe-get/A+B").body.rfind("A+B|2|", 0), 0u) << Pipe();
    // The game's own submission: the escaped player id and the display name.
    Write(0, "add-pipe/Pemrik_4f%3A9a/1234/0/Player1712345678");
    EXPECT_EQ(Read(0, "pipe-get/Pemrik_4f:9a").body.rfind("Pemrik_4f:9a|1234|0|Player1712345678|", 0), 0u);
}

TEST_P(ProtocolTest, RefusalsAreShortPlainTextsAndChangeNothing) {
    Write(0, "add/Ann/5");
    std::string before = Pipe();
    // Codes are fresh random ones: change the last character to one it cannot be.
    std::string unknownCode = boards[0].privateCode;
    unknownCode.back() = unknownCode.back() == 'x' ? 'y' : 'x';
    struct Case {
        std::string target;
        int status;
    } cases[] = {
        {"/lb/" + boards[0].publicCode + "/add/Eve/9", 403},
        {"/lb/" + boards[0].publicCode + "/add-pipe/Eve/9", 403},
        {"/lb/" + boards[0].publicCode + "/delete/Ann", 403},
        {"/lb/" + boards[0].publicCode + "/clear", 403},
        {"/lb/0123456789abcdef01234567/pipe", 404},
        {"/lb/" + unknownCode + "/clear", 404},
        {"/lb/" + boards[0].privateCode + "/add/Eve/4294967296", 400},
        {"/lb/" + boards[0].privateCode + "/add/Eve/9/2147483648", 400},
        {"/lb/" + boards[0].privateCode + "/add/" + std::string(101, 'n') + "/9", 400},
        {"/lb/" + boards[0].privateCode + "/add/Eve/9/0/" + std::string(201, 't'), 400},
        {"/lb/" + boards[0].privateCode + "/add/Eve", 400},
        {"/lb/" + boards[0].privateCode + "/drop", 404},
        {"/lb/" + boards[0].publicCode, 404},
        {"/", 404},
    };
    for (const auto& c : cases) {
        HttpReply reply = HttpGet(*client, c.target);
        EXPECT_EQ(reply.status, c.status) << c.target;
        EXPECT_FALSE(reply.body.empty()) << c.target;
        EXPECT_LT(reply.body.size(), 100u) << c.target;
        EXPECT_EQ(reply.body.find(boards[0].privateCode.substr(0, 8)), std::string::npos) << c.target;
        EXPECT_EQ(reply.headers.find("Content-Type")->second.rfind("text/plain", 0), 0u) << c.target;
        EXPECT_EQ(reply.headers.find("Access-Control-Allow-Origin")->second, "*") << c.target;
    }
    EXPECT_EQ(Pipe(), before);
}

TEST_P(ProtocolTest, EveryAnswerAllowsOtherOriginsAndHeadAndPreflightWork) {
    Write(0, "add/Ann/5");
    HttpReply read = Read(0, "json");
    EXPECT_EQ(read.headers.find("Access-Control-Allow-Origin")->second, "*");
    auto head = client->Head(("/lb/" + boards[0].publicCode + "/pipe").c_str());
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_TRUE(head->body.empty());
    auto options = client->Options(("/lb/" + boards[0].publicCode + "/pipe").c_str());
    ASSERT_TRUE(options);
    EXPECT_EQ(options->status, 204);
    EXPECT_EQ(options->get_header_value("Access-Control-Allow-Origin"), "*");
    auto post = client->Post(("/lb/" + boards[0].privateCode + "/clear").c_str());
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 405);
    EXPECT_FALSE(Pipe().empty());
}

TEST_P(ProtocolTest, TheBoardsAreTheSameAfterARestart) {
    Write(0, "add/Ann/5/1/a");
    Write(0, "add/Bob/6/2/b");
    Write(1, "add/Cid/7");
    std::string board0 = Pipe(0), board1 = Pipe(1);
    client.reset();
    EXPECT_EQ(server->Stop(SIGTERM), 0);
    Start();
    EXPECT_EQ(Pipe(0), board0);
    EXPECT_EQ(Pipe(1), board1);
}

TEST_P(ProtocolTest, TheGamesClientReadsWhatTheServerWrites) {
    // Submissions as the game's client builds them: cleaned and escaped name, cleaned text.
    struct Player {
        std::string id, name;
        int score;
    } players[] = {{"Pemrik_a1b2-c3", "Player1712345678", 300}, {"GamePlay_x y/z", "Zoë|the best", 500},
                   {"abc", "", -4}};
    for (const auto& p : players) {
        std::string path = "add-pipe/" + DreamloBoardClient::EscapeURL(DreamloBoardClient::CleanField(p.id)) + "/" +
                           std::to_string(p.score) + "/0/" + DreamloBoardClient::EscapeURL(DreamloBoardClient::CleanField(p.name));
        ASSERT_EQ(Write(0, path).status, 200) << path;
    }
    std::string pipe = Pipe();
    std::vector<DreamloBoardRecord> records;
    std::istringstream lines(pipe);
    for (std::string line; std::getline(lines, line);) records.push_back(DreamloBoardRecord::FromPipeLine(line));
    ASSERT_EQ(records.size(), 3u) << pipe;
    auto dates = Dates(pipe);
    std::vector<DreamloBoardRecord> expected = {{"GamePlay_x yz", 500, 0, "Zoëthe best", dates[0]},
                                                {"Pemrik_a1b2-c3", 300, 0, "Player1712345678", dates[1]},
                                                {"abc", -4, 0, "", dates[2]}};
    EXPECT_EQ(records, expected);
}

INSTANTIATE_TEST_SUITE_P(Backends, ProtocolTest, test::Backends(), test::BackendName);

}  // namespace
}  // namespace prism::leaderboard
