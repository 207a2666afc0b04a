// Behaviour every backend shares, run against each of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/core/log.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/sqlite_store.hpp"
#include "temp_dir.hpp"

namespace prism {
namespace {

struct MemoryBackend {
    std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryStore>(); }
};
struct SqliteBackend {
    test::TempDir dir;
    std::unique_ptr<KeyValueStore> Make() { return std::make_unique<SqliteStore>(dir.path / "store.db"); }
};

template <class Backend>
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }
    Backend backend;
    std::unique_ptr<KeyValueStore> store = backend.Make();
};
using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(KeyValueStoreTest, Backends);

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TYPED_TEST(KeyValueStoreTest, AbsentKeysGiveTheDefault) {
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
        EXPECT_EQ(s.GetInt("i", 12345), v);
    }
    const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(), 16777217.0f, 1e-38f};
    for (float v : floats) {
        ASSERT_TRUE(s.SetFloat("f", v));
        EXPECT_TRUE(SameBits(s.GetFloat("f", 99.0f), v)) << v;
    }
    const std::string strings[] = {"", "plain", "Ünïcødé ✓ مرحبا", std::string("nul\0inside", 10),
                                   std::string(100000, 'x'), "'; DROP TABLE prefs; --"};
    for (const auto& v : strings) {
        ASSERT_TRUE(s.SetString("s", v));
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
    for (const char* key : {"int", "float", "string"}) EXPECT_TRUE(s.HasKey(key)) << key;
}

TYPED_TEST(KeyValueStoreTest, WritingAnotherKindReplacesTheValue) {
    auto& s = *this->store;
    ASSERT_TRUE(s.SetInt("k", 3));
    ASSERT_TRUE(s.SetString("k", "three"));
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
    ASSERT_TRUE(s.SetInt("Default:diamond_0 ", 3));
    ASSERT_TRUE(s.SetInt("", 4));
    EXPECT_EQ(s.GetInt("Default:diamond_0"), 1);
    EXPECT_EQ(s.GetInt("default:diamond_0"), 2);
    EXPECT_EQ(s.GetInt("Default:diamond_0 "), 3);
    EXPECT_EQ(s.GetInt(""), 4);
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
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(s.HasKey(key)) << key;
    ASSERT_TRUE(s.SetInt("a", 4));
    EXPECT_EQ(s.GetInt("a"), 4);
    EXPECT_TRUE(s.Flush());
}

TYPED_TEST(KeyValueStoreTest, NanIsRefusedAndLogged) {
    auto& s = *this->store;
    ASSERT_TRUE(s.SetFloat("MusicVoice", 0.5f));
    EXPECT_FALSE(s.SetFloat("MusicVoice", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(s.GetFloat("MusicVoice"), 0.5f);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NaN under key \"MusicVoice\""));
}

}  // namespace
}  // namespace prism
