// The web board client: its URLs, its throttle, and how it reads answers.
#include <optional>
#include <string>
#include <vector>

#include "app/replay_codec.hpp"
#include "app/replay_store.hpp"
#include "social_fixture.hpp"

namespace prism {
namespace {

using test::BASE_URL;
using test::ENDLESS;

// Drives a single board client on a fake clock and a fake network, comparing the URLs it asks for,
// the requests it drops and the records it reads. An answer is registered under its URL before the
// request, and a later Frame() delivers it into responseText, from which ResponseLines and
// ResponseRecords read. List requests and submissions share one count of rapid requests, so the
// tests move the clock on by 10 s where a request must not be held back by earlier ones.
class DreamloBoardClientTest : public test::SocialTest {
protected:
    // Returns the client after one frame and without a pause, so a request made straight away
    // still counts as rapid.
    DreamloBoardClient& MakeClient() {
        GameObject& object = GameObject::Create("Board");
        DreamloBoardClient& client = AddBoard(object, ENDLESS);
        Frame();
        return client;
    }
};

TEST_F(DreamloBoardClientTest, SubmissionUrlsCarryTheCleanedFields) {
    struct Case {
        const char* what;
        std::string name;
        int32_t score;
        std::string text;
        std::string tail;  // after "<private code>/add-pipe/"
    };
    // In "Ann Lee?#%+" the space becomes %20 and the signs become %3F, %23, %25 and %2B, so none
    // of them can cut the path short or pass for an escape. Slashes and bars are dropped instead,
    // because they separate the fields of the URL and of the answer lines: "a/b|c" with "x|y"
    // gives abc/5/0/xy. The lowest score is written as -2147483647 - 1 because 2147483648 does not
    // fit an int.
    const Case cases[] = {
        {"plain", "Pemrik_0a1b", 120, "Player1700000000", "Pemrik_0a1b/120/0/Player1700000000"},
        {"slashes and bars are removed", "a/b|c", 5, "x|y", "abc/5/0/xy"},
        {"reserved characters are escaped", "Ann Lee?#%+", 7, "Ann Lee?", "Ann%20Lee%3F%23%25%2B/7/0/Ann%20Lee%3F"},
        {"UTF-8 goes as its bytes", "\xE5\xBC\xA0", 1, "\xE5\xBC\xA0", "%E5%BC%A0/1/0/%E5%BC%A0"},
        {"negative scores keep their sign", "n", -2147483647 - 1, "", "n/-2147483648/0/"},
    };
    DreamloBoardClient& client = MakeClient();
    for (const Case& c : cases)
        EXPECT_EQ(client.SubmitUrl(c.name, c.score, 0, c.text),
                  std::string(BASE_URL) + ENDLESS.privateCode + "/add-pipe/" + c.tail)
            << c.what;
    EXPECT_EQ(client.ListUrl(), std::string(BASE_URL) + ENDLESS.publicCode + "/pipe");
    EXPECT_EQ(DreamloBoardClient::CleanField("a/b|c/"), "abc");
}

TEST_F(DreamloBoardClientTest, ABoardThatChecksReplaysGetsTheKeptRunThatMadeTheScore) {
    Replay run;
    run.contentHash = 1;
    run.randomState = {1, 2, 3, 4};
    run.scene = "MainGame";
    run.score = 42;
    // Of the 300 steps, the six at 0, 50, 100, 150, 200 and 250 hold 1 and the others 0.
    for (int i = 0; i < 300; ++i) run.Append({int8_t(i % 50 == 0 ? 1 : 0), 0});
    // The run has to be kept before the submission, since the client looks for it at the moment
    // the score is sent.
    ASSERT_TRUE(ReplayStore::Keep(run));
    DreamloBoardClient& client = MakeClient();
    client.sendsReplay = true;
    // The run belongs to the second scene of the list, so the client has to look beyond the first
    // one to find it.
    client.replayScenes = {"EndlessSunset", "MainGame"};
    struct Case {
        const char* what;
        int32_t score;
        std::string command;  // after the private code
        std::string body;
    } cases[] = {
        {"the kept best run's score goes with its replay", 42, "/add-replay/p/42/0/P", ReplayCodec::Encode(run)},
        {"a score no kept run made goes alone", 41, "/add-pipe/p/41/0/P", ""},
    };
    for (const Case& c : cases) {
        Clock::AdvanceFake(10);
        // The fake network keeps earlier bodies, so the second case compares counts to show that
        // nothing new was posted.
        const std::size_t posts = net->PostedBodies().size();
        client.SubmitScore("p", c.score, 0, "P");
        EXPECT_EQ(LastUrl(), std::string(BASE_URL) + ENDLESS.privateCode + c.command) << c.what;
        if (c.body.empty())
            EXPECT_EQ(net->PostedBodies().size(), posts) << c.what;
        else
            EXPECT_EQ(net->PostedBodies().back(), c.body) << c.what;
    }
    // The kept run still matches a score of 42, so only the flag can account for the plain
    // command.
    client.sendsReplay = false;
    Clock::AdvanceFake(10);
    client.SubmitScore("p", 42, 0, "P");
    EXPECT_EQ(LastUrl(), std::string(BASE_URL) + ENDLESS.privateCode + "/add-pipe/p/42/0/P")
        << "a board that does not check replays gets the score as it always did";
}

TEST_F(DreamloBoardClientTest, RapidRequestsAreThrottledAfterTheThirdUntilAPause) {
    struct Step {
        double secondsBefore;
        bool issued;
    };
    // The first after a long pause, three rapid ones, then a fourth rapid
    // one and another a second later are dropped; a pause of 3 s resets.
    const Step steps[] = {{10, true}, {1, true}, {1, true}, {1.9, true}, {0.5, false}, {1, false}, {3, true}, {1, true}};
    DreamloBoardClient& client = MakeClient();
    std::size_t requests = RequestCount();
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        Clock::AdvanceFake(steps[i].secondsBefore);
        // Clearing the log ties an error found below to this step and not to an earlier one.
        Log::Clear();
        client.RequestScores();
        const bool issued = RequestCount() > requests;
        requests = RequestCount();
        EXPECT_EQ(issued, steps[i].issued) << "request " << i;
        EXPECT_EQ(Log::Contains(LogLevel::Error, DreamloBoardClient::TOO_MANY_REQUESTS), !steps[i].issued)
            << "request " << i;
    }
    // The count runs 0, 1, 2, 3 over the first four requests, and the next two are dropped. The
    // pause of 3 s sets it back to 0, and the last request, 1 s later, makes it 1.
    EXPECT_EQ(client.rapidRequestCount, 1);
}

TEST_F(DreamloBoardClientTest, TheFirstRequestSoonAfterCreationCountsAsRapidAndSubmissionsShareTheCount) {
    DreamloBoardClient& client = MakeClient();
    client.SubmitScore("p", 1, 0, "n");
    client.RequestScores();
    client.SubmitScore("p", 2, 0, "n");
    // No pause follows the creation, so the first request already uses up one of the three rapid
    // ones. After a long pause four would go through.
    EXPECT_EQ(RequestCount(), 3u);
    client.RequestScores();
    EXPECT_EQ(RequestCount(), 3u);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, DreamloBoardClient::TOO_MANY_REQUESTS));
}

TEST_F(DreamloBoardClientTest, AnswersReadAsRecordsInTheServicesOrder) {
    DreamloBoardClient& client = MakeClient();
    Clock::AdvanceFake(10);
    // The blank line and the final line feed make no record. In Ann's line x9 is no number and
    // reads as 0, the 7 is kept, and the two missing fields stay empty.
    AnswerList(ENDLESS, "Bob|120|0|Bobby\n\nAnn|x9|7\n");
    client.RequestScores();
    Frame();
    const auto records = client.ResponseRecords();
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0], (DreamloBoardRecord{"Bob", 120, 0, "Bobby", ""}));
    EXPECT_EQ((*records)[1], (DreamloBoardRecord{"Ann", 0, 7, "", ""}));

    // Only line feeds: lines (none of them) but no records.
    client.responseText = "\n\n";
    ASSERT_TRUE(client.ResponseLines());
    EXPECT_TRUE(client.ResponseLines()->empty());
    EXPECT_FALSE(client.ResponseRecords());
}

TEST_F(DreamloBoardClientTest, RecordFieldsTakeDefaultsAndBadNumbersReadAsZero) {
    struct Case {
        const char* line;
        DreamloBoardRecord record;
    };
    // A sixth field and those after it are ignored. Spaces around a number and a plus sign are
    // accepted, while 2147483648, one above the largest int32, reads as 0 instead of wrapping to a
    // negative score; 1.5 is not a whole number and reads as 0 too.
    const Case cases[] = {
        {"Ann|120|3|Annie|6/23/2021 2:21:06 PM|0", {"Ann", 120, 3, "Annie", "6/23/2021 2:21:06 PM"}},
        {"Ann", {"Ann", 0, 0, "", ""}},
        {"Ann| 42 |+7", {"Ann", 42, 7, "", ""}},
        {"Ann|2147483647|-2147483648", {"Ann", 2147483647, -2147483647 - 1, "", ""}},
        {"Ann|2147483648|1.5", {"Ann", 0, 0, "", ""}},
        {"Ann||x|t|d|extra|more", {"Ann", 0, 0, "t", "d"}},
        {"|5", {"", 5, 0, "", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(DreamloBoardRecord::FromPipeLine(c.line), c.record) << c.line;
}

TEST_F(DreamloBoardClientTest, WhileAListIsOutstandingThereAreNoLinesAndASubmissionRefreshesTheList) {
    DreamloBoardClient& client = MakeClient();
    client.responseText = "Old|1|0|old";
    Clock::AdvanceFake(10);
    AnswerList(ENDLESS, "New|2|0|new");
    client.RequestScores();
    // The old text was readable until the request; from then on there are no lines, so stale
    // entries cannot pass for the new answer.
    EXPECT_FALSE(client.ResponseLines());
    Frame();
    EXPECT_EQ(client.responseText, "New|2|0|new");

    const std::string submit = client.SubmitUrl("Me", 9, 0, "me");
    net->SetResponse(submit, {true, 200, "Me|9|0|me\nNew|2|0|new\n", ""});
    client.SubmitScore("Me", 9, 0, "me");
    // Unlike a list request, a submission leaves the current list readable until its answer
    // arrives. That answer is itself a list, so no second request is needed.
    EXPECT_EQ(client.responseText, "New|2|0|new");
    Frame();
    EXPECT_EQ(client.ResponseRecords()->front().playerName, "Me");
}

TEST_F(DreamloBoardClientTest, AFailedRequestLeavesAnEmptyBoardAndALogLineWithoutTheCode) {
    DreamloBoardClient& client = MakeClient();
    client.responseText = "Old|1|0|old";
    Clock::AdvanceFake(10);
    // The answer is tied to the exact URL, so the submission below must use the same name, score
    // and text.
    net->SetResponse(client.SubmitUrl("Me", 9, 0, "me"), {false, 404, "unknown board", "HTTP 404: unknown board"});
    client.SubmitScore("Me", 9, 0, "me");
    Frame();
    // A failure also discards the list from before, so old entries are not shown as if they were
    // current.
    EXPECT_EQ(client.responseText, "");
    EXPECT_FALSE(client.ResponseRecords());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "score submission failed: HTTP 404"));
    // The submission URL contains the private code, so a message that quoted the URL would write
    // the code into the log. Entries of every level are searched.
    for (const auto& entry : Log::Entries()) EXPECT_EQ(entry.message.find(ENDLESS.privateCode), std::string::npos);
}

TEST_F(DreamloBoardClientTest, ServiceBaseUrlsAndShortenedCodes) {
    struct Case {
        const char* url;
        bool valid;
    };
    // A valid address has an http or https scheme, a host and a path ending in /lb/. The final
    // slash is needed because codes are appended directly, and a /lb/ inside a query does not
    // count.
    const Case cases[] = {
        {"http://127.0.0.1:8420/lb/", true},     {"https://lb.example.org/lb/", true},
        {"http://host/x/lb/", true},             {"http://127.0.0.1:8420/lb", false},
        {"ftp://host/lb/", false},               {"http:///lb/", false},
        {"http://host/lb/?x=/lb/", false},       {"127.0.0.1:8420/lb/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DreamloBoardClient::IsServiceBaseUrl(c.url), c.valid) << c.url;
    EXPECT_EQ(DreamloBoardClient::ShortenedCode(ENDLESS.privateCode), "endl...");
    // Four characters of a longer code are shown, but for a code this short that would give away
    // all of it, so it is masked completely.
    EXPECT_EQ(DreamloBoardClient::ShortenedCode("abc"), "***");
}

}  // namespace
}  // namespace prism
