// The store the browser edition keeps in localStorage, against a storage
// that can be told to refuse, as a full or disabled localStorage does.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/store/document_store.hpp"
#include "platform/store/store_document.hpp"
#include "platform/store/store_transaction.hpp"

namespace prism {
namespace {

// What a browser origin holds: the document and what was kept aside.
struct Shelf {
    // An empty document means that nothing was ever stored. An empty aside means that no damaged
    // text was put away.
    std::optional<std::string> document, aside;
    // Refused writes stop Save and SaveAside alike, while refused reads stop only Load.
    bool refuseReads = false, refuseWrites = false;
    // Counts the saves that got through. Refused ones and texts put aside do not raise it.
    int writes = 0;
};

// Each store owns its own ShelfStorage, but all of them point at the fixture's shelf, so what one
// store leaves there is what the next one finds.
class ShelfStorage : public DocumentStorage {
public:
    explicit ShelfStorage(Shelf& shelf) : shelf(shelf) {}
    std::optional<std::string> Load() override {
        if (shelf.refuseReads) throw std::runtime_error("SecurityError: access denied");
        return shelf.document;
    }
    void Save(const std::string& text) override {
        // The throw comes before the assignment, so a refused save leaves the former document
        // whole.
        if (shelf.refuseWrites) throw std::runtime_error("QuotaExceededError: the quota has been exceeded");
        shelf.document = text;
        ++shelf.writes;
    }
    void SaveAside(const std::string& text) override {
        if (shelf.refuseWrites) throw std::runtime_error("QuotaExceededError: the quota has been exceeded");
        shelf.aside = text;
    }

private:
    Shelf& shelf;
};

class DocumentStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }
    // Every call builds a new store over the same shelf, as a reload of the page would. Notices of
    // all these stores gather in one list.
    std::unique_ptr<DocumentStore> Open() {
        return std::make_unique<DocumentStore>(std::make_unique<ShelfStorage>(shelf),
                                               [this](const std::string& m) { notices.push_back(m); });
    }
    Shelf shelf;
    std::vector<std::string> notices;
};

TEST_F(DocumentStoreTest, ValuesOfEveryKindSurviveAReload) {
    {
        auto store = Open();
        store->SetInt("diamond_0", 12);
        store->SetFloat("MusicVoice", 0.1f);
        // JSON has no number for infinity, so this value needs a form of its own in the document
        // to come back.
        store->SetFloat("far", std::numeric_limits<float>::infinity());
        store->SetInt("same", 1);
        store->SetFloat("samef", 1.0f);
        store->SetString("name", "Zoë \"Z\" \n");
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("diamond_0"), 12);
    EXPECT_EQ(store->GetFloat("MusicVoice"), 0.1f);
    EXPECT_EQ(store->GetFloat("far"), std::numeric_limits<float>::infinity());
    // An integer and a float of the same value keep their kinds.
    EXPECT_EQ(store->GetFloat("same", -1), -1);
    EXPECT_EQ(store->GetInt("samef", -1), -1);
    EXPECT_EQ(store->GetString("name"), "Zoë \"Z\" \n");
    EXPECT_TRUE(notices.empty());
}

TEST_F(DocumentStoreTest, AFullStorageKeepsTheGameGoingInMemoryAndSaysSoOnce) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("best_dis_MainGame", 100));
    shelf.refuseWrites = true;
    // The game goes on: its changes succeed in memory.
    EXPECT_TRUE(store->SetInt("best_dis_MainGame", 250));
    EXPECT_TRUE(store->SetInt("diamond_1", 3));
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->GetInt("best_dis_MainGame"), 250) << "the session goes on with its values";
    // Two changes were refused by the storage, yet the player is told once.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("QuotaExceededError"), std::string::npos) << notices[0];
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Progress cannot be saved"));

    // Room again: the next change stores the whole state, the earlier ones too.
    shelf.refuseWrites = false;
    EXPECT_TRUE(store->SetInt("diamond_2", 1));
    EXPECT_TRUE(store->persistent());
    // 250 and 3 were set while writes were refused. A new store can see them only because the
    // write for diamond_2 carried the whole state.
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("best_dis_MainGame"), 250);
    EXPECT_EQ(reopened->GetInt("diamond_1"), 3);
}

TEST_F(DocumentStoreTest, ATransactionIsOneWriteOfTheWholeState) {
    auto store = Open();
    store->SetInt("material_0", 30);
    // The set-up above has already written, so the test compares against this count and not
    // against zero.
    const int before = shelf.writes;
    {
        StoreTransaction conversion(*store);
        store->SetInt("material_0", 0);
        store->SetInt("diamond_0", 3);
        store->DeleteKey("CDProcessor_x");
        ASSERT_TRUE(conversion.Commit());
    }
    // Two sets and the delete of an absent key add up to a single save.
    EXPECT_EQ(shelf.writes, before + 1);
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("material_0", -1), 0);
    EXPECT_EQ(reopened->GetInt("diamond_0"), 3);

    // Refused: the stored state is the one from before, never half of the commit.
    shelf.refuseWrites = true;
    {
        StoreTransaction conversion(*store);
        store->SetInt("material_0", 50);
        store->SetInt("diamond_0", 8);
        EXPECT_TRUE(conversion.Commit()) << "kept in memory for the session";
    }
    shelf.refuseWrites = false;
    // The first store still holds 50 and 8 in memory, but has not saved since. A new one reads the
    // shelf and finds 0 and 3.
    auto again = Open();
    EXPECT_EQ(again->GetInt("material_0", -1), 0);
    EXPECT_EQ(again->GetInt("diamond_0"), 3);
}

TEST_F(DocumentStoreTest, StorageThatCannotBeReadIsNeverWrittenOver) {
    shelf.document = EncodeStoreDocument({{"diamond_0", 40}});
    shelf.refuseReads = true;
    auto store = Open();
    EXPECT_FALSE(store->persistent());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("SecurityError"), std::string::npos) << notices[0];
    EXPECT_TRUE(store->SetInt("diamond_0", 1));
    EXPECT_EQ(store->GetInt("diamond_0"), 1);
    // Writes are not refused here, so it is the store that holds back. Having never seen the
    // document, it would otherwise replace the 40 with its own 1.
    EXPECT_EQ(shelf.writes, 0);
    shelf.refuseReads = false;
    EXPECT_EQ(Open()->GetInt("diamond_0"), 40);
}

TEST_F(DocumentStoreTest, ADamagedDocumentIsKeptAsideAndAFreshStoreBegins) {
    struct Case {
        const char* what;
        const char* text;
    };
    // The rows go from text that does not parse, through a wrong outer shape, to a single wrong
    // value. 4294967296 is two to the power of 32, too large for a 32-bit int. One bad value makes
    // the whole document count as damaged.
    const Case cases[] = {
        {"cut short", R"({"ints":{"diamond_0":4)"},
        {"not an object", "[1,2]"},
        {"a kind that is not an object", R"({"ints":3})"},
        {"an integer out of range", R"({"ints":{"a":4294967296}})"},
        {"a string among the integers", R"({"ints":{"a":"4"}})"},
        {"a number among the strings", R"({"strings":{"a":4}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new shelf for each row, or the text put aside by the row before would still be there.
        shelf = Shelf{};
        shelf.document = c.text;
        Log::Clear();
        auto store = Open();
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "damaged"));
        EXPECT_EQ(shelf.aside, std::optional<std::string>(c.text));
        EXPECT_TRUE(store->SetInt("diamond_0", 1));
        // Once the damaged text is aside, the store may save over the document, and a reload reads
        // the new one.
        EXPECT_EQ(Open()->GetInt("diamond_0"), 1);
    }
}

TEST_F(DocumentStoreTest, ADamagedDocumentThatCannotBeKeptAsideStaysUntouched) {
    shelf.document = "{not json";
    shelf.refuseWrites = true;
    auto store = Open();
    // Writes work again before the change below. An untouched document therefore shows the store's
    // own restraint, not a refusal by the shelf.
    shelf.refuseWrites = false;
    EXPECT_TRUE(store->SetInt("diamond_0", 1));
    EXPECT_EQ(shelf.document, std::optional<std::string>("{not json"));
    // The one notice dates from opening. The change that stays in memory adds none.
    EXPECT_EQ(notices.size(), 1u);
}

}  // namespace
}  // namespace prism
