// The program's command line as tools drive it: the listening line, the
// defaults, --new-board, --web, and a clear error and exit code for each
// thing that can be wrong at start.
#include <gtest/gtest.h>
#include <zlib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "leaderboard/board_codes.hpp"
#include "load/server_process.hpp"
#include "support/temp_folder.hpp"
#include "support/test_boards.hpp"

namespace prism::leaderboard {
namespace {

class ProgramTest : public ::testing::Test {
protected:
    std::vector<std::string> Args(std::vector<std::string> more) {
        std::vector<std::string> args{"--listen", "127.0.0.1:0", "--boards", boardsFile.string(), "--db",
                                      (folder.path / "lb.sqlite").string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    test::TempFolder folder;
    std::vector<BoardConfig> boards = test::MakeBoards({10});
    std::filesystem::path boardsFile = test::WriteBoardsFile(folder.path, boards);
};

TEST_F(ProgramTest, TheFirstLineNamesTheAddressAndTheDefaultsFindContentAndTheDataFolder) {
    // No --boards and no --db: the content's boards file and the user's data folder.
    ServerProcess server({"--listen", "127.0.0.1:0"}, folder.path / "log",
                               {"XDG_DATA_HOME=" + (folder.path / "data").string()});
    ASSERT_TRUE(server.Started()) << server.Log();
    EXPECT_TRUE(std::regex_match(server.FirstLine(), std::regex(R"(listening on http://127\.0\.0\.1:\d+/)")))
        << server.FirstLine();
    EXPECT_TRUE(std::filesystem::exists(folder.path / "data" / "prismrun" / "leaderboard.sqlite"));
    EXPECT_NE(server.Log().find("social/boards.json"), std::string::npos) << server.Log();
    {
        auto client = server.Client();
        EXPECT_EQ(HttpGet(client, "/lb/0123456789abcdef01234567/pipe").status, 404);
    }
    EXPECT_EQ(server.Stop(SIGTERM), 0);
}

TEST_F(ProgramTest, NewBoardPrintsAnEntryWithFreshCodes) {
    auto first = RunProgram({"--new-board", "Weekly \"Cup\""});
    auto second = RunProgram({"--new-board", "Weekly \"Cup\""});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto entry = nlohmann::json::parse(first.out);
    EXPECT_EQ(entry["title"], "Weekly \"Cup\"");
    EXPECT_TRUE(IsPublicCodeForm(entry["publicCode"].get<std::string>()));
    EXPECT_TRUE(IsPrivateCodeForm(entry["privateCode"].get<std::string>()));
    EXPECT_EQ(entry["capacity"], 1000);
    EXPECT_NE(first.out, second.out);
    auto file = folder.Write("new.json", "{\"boards\": [" + first.out + "]}");
    ServerProcess server({"--listen", "127.0.0.1:0", "--boards", file.string(), "--db",
                                (folder.path / "n.sqlite").string()},
                               folder.path / "log");
    EXPECT_TRUE(server.Started()) << server.Log();
}

TEST_F(ProgramTest, HelpAndBadCommandLines) {
    auto help = RunProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--listen HOST:PORT"), std::string::npos);
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--port", "1"}, "unknown flag \"--port\""},
        {{"--listen", "localhost"}, "--listen needs HOST:PORT"},
        {{"--listen", "127.0.0.1:70000"}, "--listen's port needs a number from 0 to 65535"},
        {{"--boards"}, "--boards needs a value"},
    };
    for (const auto& c : cases) {
        auto run = RunProgram(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

TEST_F(ProgramTest, StartFailuresSayWhatIsWrongAndExitWithOne) {
    // A port that is taken.
    int taken = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(taken, 1), 0);
    socklen_t length = sizeof address;
    getsockname(taken, reinterpret_cast<sockaddr*>(&address), &length);
    std::string takenPort = std::to_string(ntohs(address.sin_port));
    // A database another server holds.
    ServerProcess holder(Args({"--db", (folder.path / "held.sqlite").string()}), folder.path / "holder.log");
    ASSERT_TRUE(holder.Started());
    auto malformed = folder.Write("malformed.json", R"({"boards": [{"title": "T", "publicCode": 12}]})");

    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {Args({"--listen", "127.0.0.1:" + takenPort}), "cannot listen on 127.0.0.1:" + takenPort + ": Address already in use"},
        {Args({"--listen", "no.such.host.invalid:0"}), "cannot listen on no.such.host.invalid:0"},
        {Args({"--boards", (folder.path / "absent.json").string()}), "absent.json: cannot read the boards file"},
        {Args({"--boards", malformed.string()}), "malformed.json: boards[0].publicCode: expected a string"},
        {Args({"--db", folder.path.string()}), "cannot open the database"},
        {Args({"--db", (folder.path / "held.sqlite").string()}),
         "held.sqlite: cannot open the database: the file is in use by another server"},
        {Args({"--db", (boardsFile / "x.sqlite").string()}), "cannot create its folder"},
        {Args({"--web", (folder.path / "no-site").string()}), "no-site: not a folder (--web)"},
        {Args({"--db", "postgresql://lb:s3cret@127.0.0.1:1/boards"}),
         "postgresql://lb:***@127.0.0.1:1/boards: PostgreSQL: cannot connect"},
    };
    for (const auto& c : cases) {
        auto run = RunProgram(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("prismrun-leaderboard: "), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("listening"), std::string::npos);
        EXPECT_EQ(run.err.find("s3cret"), std::string::npos);
    }
    close(taken);
}

TEST_F(ProgramTest, TheWebFolderIsServedOutsideTheProtocolPath) {
    std::filesystem::create_directories(folder.path / "site" / "js");
    folder.Write("site/index.html", "<p>boards</p>");
    folder.Write("site/js/app.wasm", "\0asm");
    folder.Write("secret.txt", "not for the web");
    ServerProcess server(Args({"--web", (folder.path / "site").string()}), folder.path / "log");
    ASSERT_TRUE(server.Started()) << server.Log();
    auto client = server.Client();
    HttpReply page = HttpGet(client, "/index.html");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<p>boards</p>");
    EXPECT_EQ(page.headers.find("Content-Type")->second, "text/html");
    EXPECT_EQ(HttpGet(client, "/").body, "<p>boards</p>");
    EXPECT_EQ(HttpGet(client, "/js/app.wasm").headers.find("Content-Type")->second, "application/wasm");
    EXPECT_NE(HttpGet(client, "/../secret.txt").status, 200);
    EXPECT_NE(HttpGet(client, "/%2e%2e/secret.txt").status, 200);
    EXPECT_EQ(HttpGet(client, "/missing.html").status, 404);
    EXPECT_EQ(HttpGet(client, "/lb/" + boards[0].publicCode + "/pipe").status, 200);

    // The game's wasm and data beside their gzip copies: sent compressed to
    // a browser that takes gzip, as they are to one that does not.
    const std::string wasm(4096, 'w');
    folder.Write("site/game.wasm", wasm);
    gzFile gz = gzopen((folder.path / "site" / "game.wasm.gz").c_str(), "wb9");
    ASSERT_NE(gz, nullptr);
    gzwrite(gz, wasm.data(), unsigned(wasm.size()));
    gzclose(gz);
    folder.Write("site/game.js", "var game = 1;");
    folder.Write("site/game.js.gz", "a text type is never sent from its .gz copy");
    struct Case {
        const char* what;
        const char* target;
        const char* acceptEncoding;
        const char* encoding;
        std::string body;
        const char* type;
    };
    const Case cases[] = {
        {"gzip accepted", "/game.wasm", "gzip, deflate", "gzip", wasm, "application/wasm"},
        {"gzip refused by weight", "/game.wasm", "gzip;q=0", "", wasm, "application/wasm"},
        {"no gzip", "/game.wasm", "identity", "", wasm, "application/wasm"},
        {"a script is compressed by the server itself", "/game.js", "gzip", "gzip", "var game = 1;", nullptr},
    };
    httplib::Client compressed = server.Client();
    compressed.set_decompress(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto answer = compressed.Get(c.target, {{"Accept-Encoding", c.acceptEncoding}});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->get_header_value("Content-Encoding"), c.encoding);
        EXPECT_EQ(answer->body, c.body);
        if (c.type) {
            EXPECT_EQ(answer->get_header_value("Content-Type"), c.type);
        }
    }
    EXPECT_NE(HttpGet(client, "/%2e%2e/secret.txt.gz").status, 200);

    ServerProcess plain(Args({"--db", (folder.path / "plain.sqlite").string()}), folder.path / "plain.log");
    auto plainClient = plain.Client();
    EXPECT_EQ(HttpGet(plainClient, "/index.html").status, 404);
}

}  // namespace
}  // namespace prism::leaderboard
