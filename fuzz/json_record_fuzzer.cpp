// JSON records as the store, the content files and the portal page's answers
// hold them: any text is read without a crash, a hang or a leak, and a
// record that reads is written back to text that reads again to the same
// record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "assets/item_cd_processor.hpp"
#include "platform/core/log.hpp"
#include "platform/json/json_record.hpp"
#include "scenes/world_templates.hpp"
#include "social/game_ketto_bridge.hpp"

namespace prism {
namespace {

// Every kind of member a record can have, with rules.
struct Inner {
    int x = 0;
    std::string label;
    template <class V>
    void Members(V& v) {
        v("x", x, json_value::AtLeast(0));
        v("label", label);
    }
};

struct Everything {
    bool flag = false;
    int count = 1;
    std::int64_t ticks = 0;
    float rate = 0.5f;
    double precise = 0.25;
    std::string id = "id";
    Vec3 point;
    Color color;
    std::vector<int> rewards{20, 20, 20};
    std::vector<Inner> inners;
    Inner inner;
    template <class V>
    void Members(V& v) {
        v("flag", flag);
        v("count", count);
        v("ticks", ticks);
        v("rate", rate, json_value::Range<float>{0, 1});
        v("precise", precise);
        v("id", id, json_value::REQUIRED);
        v("point", point);
        v("color", color);
        v("rewards", rewards, json_value::AtLeast(0));
        v("inners", inners);
        v("inner", inner);
    }
};

template <JsonRecordType R>
void ReadsBackWhatItWrites(std::string_view text) {
    R record{};
    if (!JsonRecord::Read(text, record)) return;
    const std::string written = JsonRecord::Write(record);
    R again{};
    std::string error;
    if (!JsonRecord::Read(written, again, &error)) {
        Log::Error("a written record does not read back: " + error + "\n" + written);
        std::abort();
    }
    if (JsonRecord::Write(again) != written) {
        Log::Error("a record does not read back the same:\n" + written + "\n" + JsonRecord::Write(again));
        std::abort();
    }
}

}  // namespace
}  // namespace prism

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prism;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadsBackWhatItWrites<Everything>(text);
    ReadsBackWhatItWrites<ItemCDProcessor::Record>(text);
    ReadsBackWhatItWrites<WorldTemplateSettings>(text);
    ReadsBackWhatItWrites<GameKettoBridge::ReportScoreResult>(text);
    ReadsBackWhatItWrites<GameKettoBridge::GetRankResult>(text);
    Log::Clear();
    return 0;
}
