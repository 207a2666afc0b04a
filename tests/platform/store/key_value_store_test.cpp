// Behaviour every backend shares, run against each of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/store/document_store.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/sqlite_store.hpp"
#include "platform/store/store_transaction.hpp"
#include "temp_dir.hpp"

namespace prism {
namespace {

// A backend here is any type that can be default-constructed and has a Make() returning a new
// store. The fixture needs nothing else from it.
struct MemoryBackend {
    std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryStore>(); }
};
struct SqliteBackend {
    // The folder belongs to the backend, and so to one test: no test sees another's file.
    test::TempDir dir;
    std::unique_ptr<KeyValueStore> Make() { return std::make_unique<SqliteStore>(dir.path / "store.db"); }
};

// A document kept in memory, for the store the browser keeps in localStorage.
struct DocumentBackend {
    // Load finds nothing and saves are dropped, so whatever these tests read back comes from the
    // memory of the DocumentStore itself.
    class Storage : public DocumentStorage {
    public:
        std::optional<std::string> Load() override { return std::nullopt; }
        void Save(const std::string&) override {}
        void SaveAside(const std::string&) override {}
    };
    std::unique_ptr<KeyValueStore> Make() { return std::make_unique<DocumentStore>(std::make_unique<Storage>()); }
};

template <class Backend>
class KeyValueStoreTest : public ::testing::Test {
protected:
    Backend backend;
    // The backend must be declared before the store. It is then built first, for Make() to use,
    // and destroyed last, so the SQLite folder outlives the open database.
    std::unique_ptr<KeyValueStore> store = backend.Make();
};
using Backends = ::testing::Types<MemoryBackend, SqliteBackend, DocumentBackend>;
// Each TYPED_TEST below runs once for every type in the list, with a new fixture each time. A new
// backend is covered by adding it to Backends.
TYPED_TEST_SUITE(KeyValueStoreTest, Backends);

// Plain == would take -0.0f and 0.0f for the same value, so a lost sign would go unnoticed.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TYPED_TEST(KeyValueStoreTest, AbsentKeysGiveTheDefault) {
    // The fixture is a template, so its members are found only through this->.
    auto& s = *this->store;
    EXPECT_FALSE(s.HasKey("missing"));
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    EXPECT_EQ(s.GetFloat("missing"), 0.0f);
    EXPECT_EQ(s.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("missing"), "");
    EXPECT_EQ(s.GetString("missing", "fallback"), "fallback");
}

TYPED_TEST(KeyValueStoreTest, ValuesComeBackExactly) {
    auto& s = *this->store;
    const int ints[] = {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (int v : ints) {
        ASSERT_TRUE(s.SetInt("i", v));
        // The default is none of the values written, so a read that fell back to it cannot pass
        // for a stored one. The zero in the list needs this most.
        EXPECT_EQ(s.GetInt("i", 12345), v);
    }
    // These are values that a detour through short decimal text or flushing to zero would change:
    // negative zero, the smallest subnormal, 1e-38f, which is subnormal too, and an infinity.
    // 16777217 has no float of its own and is already 16777216 before it is stored.
    const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(), 16777217.0f, 1e-38f};
    for (float v : floats) {
        ASSERT_TRUE(s.SetFloat("f", v));
        EXPECT_TRUE(SameBits(s.GetFloat("f", 99.0f), v)) << v;
    }
    // The length 10 is needed: without it the string would end at the nul and hold only "nul". The
    // last entry has a quote that would break a statement if values were pasted into SQL text.
    const std::string strings[] = {"", "plain", "Ünïcødé ✓ مرحبا", std::string("nul\0inside", 10),
                                   std::string(100000, 'x'), "'; DROP TABLE prefs; --"};
    for (const auto& v : strings) {
        ASSERT_TRUE(s.SetString("s", v));
        // With "default" as the fallback, a stored empty string is told apart from a missing one.
        EXPECT_EQ(s.GetString("s", "default"), v);
    }
}

TYPED_TEST(KeyValueStoreTest, ReadingAnotherKindGivesTheDefault) {
    auto& s = *this->store;
    ASSERT_TRUE(s.SetInt("int", 5));
    ASSERT_TRUE(s.SetFloat("float", 5.0f));
    ASSERT_TRUE(s.SetString("string", "5"));

    EXPECT_EQ(s.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("int", "d"), "d");
    EXPECT_EQ(s.GetInt("float", -1), -1);
    EXPECT_EQ(s.GetString("float", "d"), "d");
    EXPECT_EQ(s.GetInt("string", -1), -1);
    EXPECT_EQ(s.GetFloat("string", -1.0f), -1.0f);
    // A read of the wrong kind gives the default but does not touch the value, and HasKey is true
    // whatever the kind.
    for (const char* key : {"int", "float", "string"}) EXPECT_TRUE(s.HasKey(key)) << key;
}

TYPED_TEST(KeyValueStoreTest, WritingAnotherKindReplacesTheValue) {
    auto& s = *this->store;
    ASSERT_TRUE(s.SetInt("k", 3));
    ASSERT_TRUE(s.SetString("k", "three"));
    // A key holds one value of one kind. The string has replaced the integer, not joined it, so
    // reading an int gives the default.
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetString("k"), "three");
    ASSERT_TRUE(s.SetFloat("k", 3.5f));
    EXPECT_EQ(s.GetString("k", "gone"), "gone");
    EXPECT_EQ(s.GetFloat("k"), 3.5f);
}

TYPED_TEST(KeyValueStoreTest, KeysMatchExactly) {
    auto& s = *this->store;
    ASSERT_TRUE(s.SetInt("Default:diamond_0", 1));
    ASSERT_TRUE(s.SetInt("default:diamond_0", 2));
    // A trailing space makes another key, just as a different case does, and the empty string is a
    // key like any other.
    ASSERT_TRUE(s.SetInt("Default:diamond_0 ", 3));
    ASSERT_TRUE(s.SetInt("", 4));
    EXPECT_EQ(s.GetInt("Default:diamond_0"), 1);
    EXPECT_EQ(s.GetInt("default:diamond_0"), 2);
    EXPECT_EQ(s.GetInt("Default:diamond_0 "), 3);
    EXPECT_EQ(s.GetInt(""), 4);
    // The beginning of a stored key is not itself a key.
    EXPECT_FALSE(s.HasKey("Default:diamond_"));
}

TYPED_TEST(KeyValueStoreTest, DeleteRemovesOnlyItsKey) {
    auto& s = *this->store;
    ASSERT_TRUE(s.SetInt("a", 1));
    ASSERT_TRUE(s.SetString("b", "two"));
    EXPECT_TRUE(s.DeleteKey("a"));
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", -1), -1);
    EXPECT_EQ(s.GetString("b"), "two");
    // Deleting a key that was never written counts as success, so callers need not ask HasKey
    // first.
    EXPECT_TRUE(s.DeleteKey("never-written"));
    ASSERT_TRUE(s.SetInt("a", 9));
    EXPECT_EQ(s.GetInt("a"), 9);
}

TYPED_TEST(KeyValueStoreTest, DeleteAllEmptiesTheStore) {
    auto& s = *this->store;
    ASSERT_TRUE(s.SetInt("a", 1));
    ASSERT_TRUE(s.SetFloat("b", 2.0f));
    ASSERT_TRUE(s.SetString("c", "3"));
    EXPECT_TRUE(s.DeleteAll());
    // Keys of all three kinds must go, whichever way a backend keeps them apart.
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(s.HasKey(key)) << key;
    ASSERT_TRUE(s.SetInt("a", 4));
    EXPECT_EQ(s.GetInt("a"), 4);
    EXPECT_TRUE(s.Flush());
}

TYPED_TEST(KeyValueStoreTest, NanIsRefusedAndLogged) {
    auto& s = *this->store;
    ASSERT_TRUE(s.SetFloat("MusicVoice", 0.5f));
    EXPECT_FALSE(s.SetFloat("MusicVoice", std::numeric_limits<float>::quiet_NaN()));
    // A refused write leaves the earlier value in place.
    EXPECT_EQ(s.GetFloat("MusicVoice"), 0.5f);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NaN under key \"MusicVoice\""));
    EXPECT_EQ(s.Refusals(), 1);
}

TYPED_TEST(KeyValueStoreTest, ATransactionStoresItsChangesTogetherAtCommit) {
    auto& s = *this->store;
    ASSERT_TRUE(s.SetInt("Default:material_0", 7));
    ASSERT_TRUE(s.SetString("gone", "x"));
    {
        // From here to the commit, changes made through the store itself are gathered. The
        // transaction object only marks the scope and ends it.
        StoreTransaction transaction(s);
        EXPECT_TRUE(s.InTransaction());
        ASSERT_TRUE(s.SetInt("Default:material_0", 0));
        ASSERT_TRUE(s.SetInt("Default:diamond_0", 1));
        ASSERT_TRUE(s.SetFloat("f", 0.5f));
        ASSERT_TRUE(s.DeleteKey("gone"));
        // What is gathered reads back at once, as a stored value would.
        EXPECT_EQ(s.GetInt("Default:material_0", -1), 0);
        EXPECT_EQ(s.GetInt("Default:diamond_0"), 1);
        EXPECT_FALSE(s.HasKey("gone"));
        EXPECT_TRUE(s.HasKey("f"));
        EXPECT_TRUE(transaction.Commit());
        // The second commit returns false but is no fault: the error count below stays at zero.
        EXPECT_FALSE(transaction.Commit()) << "only the first commit counts";
    }
    EXPECT_FALSE(s.InTransaction());
    EXPECT_EQ(s.GetInt("Default:material_0", -1), 0);
    EXPECT_EQ(s.GetInt("Default:diamond_0"), 1);
    EXPECT_EQ(s.GetFloat("f"), 0.5f);
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TYPED_TEST(KeyValueStoreTest, ATransactionLeftWithoutCommitStoresNothing) {
    auto& s = *this->store;
    ASSERT_TRUE(s.SetInt("kept", 1));
    // The exception leaves the block before any commit, so the destructor of the transaction is
    // what discards the changes. "kept" was both overwritten and deleted and must still read 1.
    try {
        StoreTransaction transaction(s);
        s.SetInt("kept", 2);
        s.SetInt("new", 3);
        s.DeleteKey("kept");
        throw std::runtime_error("a fault half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(s.GetInt("kept"), 1);
    EXPECT_FALSE(s.HasKey("new"));
    ASSERT_TRUE(s.SetInt("new", 4)) << "the store takes plain writes again";
    EXPECT_EQ(s.GetInt("new"), 4);
}

TYPED_TEST(KeyValueStoreTest, AnInnerTransactionJoinsTheOuterOneAndCanOnlySpoilIt) {
    auto& s = *this->store;
    {
        StoreTransaction outer(s);
        s.SetInt("a", 1);
        {
            StoreTransaction inner(s);
            s.SetInt("b", 2);
            // The inner commit only agrees to the changes. They are stored when the outermost
            // transaction commits.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_EQ(s.GetInt("b"), 2);
    {
        StoreTransaction outer(s);
        s.SetInt("a", 10);
        {
            StoreTransaction inner(s);
            // The inner scope ends here without a commit. That spoils the whole group, so the
            // outer commit below fails and takes a = 10 down with b = 20.
            s.SetInt("b", 20);
        }
        EXPECT_FALSE(outer.Commit());
    }
    // Both keys still have the values of the first group, 1 and 2.
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_EQ(s.GetInt("b"), 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "left unfinished; none of its 2 changes are stored"));
    EXPECT_EQ(s.Refusals(), 1) << "the commit that could not be kept counts; the inner scope's own end does not";
}

TYPED_TEST(KeyValueStoreTest, InsideATransactionDeleteAllIsRefusedAndAFlushFollowsTheCommit) {
    auto& s = *this->store;
    ASSERT_TRUE(s.SetInt("a", 1));
    StoreTransaction transaction(s);
    s.SetInt("b", 2);
    // The refusal does not spoil the transaction: the commit below still succeeds and the key "a"
    // survives.
    EXPECT_FALSE(s.DeleteAll());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "refused to delete every key while a transaction is open"));
    // A flush in the middle of a transaction is accepted although the change to "b" is not yet
    // stored. It must not end the transaction early.
    EXPECT_TRUE(s.Flush());
    EXPECT_TRUE(transaction.Commit());
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_EQ(s.GetInt("b"), 2);
}

}  // namespace
}  // namespace prism
