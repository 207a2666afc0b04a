// Every screen a player meets, pictured by sim runs at 1280x720 and 800x600
// and kept as PNGs under the build folder's screenshots/, with the checks a
// picture allows: the texts read against what is behind them, nothing of a
// screen's texts, buttons and bars lies outside the frame, the lanes show
// their colours on the road, the pause dims the run and hides the combo
// banner, and the frame takes few draw calls. The checks look at points the
// layout gives, not at exact pixels, so a new look keeps them.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ad_manager_extension_normal_insert_ads.hpp"
#include "ads/local_ad_panel.hpp"
#include "app/game_controller.hpp"
#include "modes/select_check_point_panel.hpp"
#include "modes/select_game_panel.hpp"
#include "pixels.hpp"
#include "platform/core/screen.hpp"
#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/png.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "player/game_controller_extension.hpp"
#include "player/player_controller.hpp"
#include "sim_extension.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "social/custom_leaderboard_panel.hpp"
#include "ui/game_over_hud_controller.hpp"
#include "ui/game_play_hud_controller.hpp"
#include "ui/pause_hud.hpp"
#include "ui/setting_panel.hpp"
#include "ui/start_panel.hpp"
#include "world/item_generator.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

// What a frame may take: every screen of the game stays within these.
constexpr int MAX_DRAW_CALLS = 20;
constexpr int MAX_UI_DRAW_CALLS = 8;
// What text needs against what is behind it; large text (a font of 24
// pixels or more) reads at less.
constexpr float MIN_TEXT_CONTRAST = 4.5f;
constexpr float MIN_LARGE_TEXT_CONTRAST = 3.0f;
constexpr float LARGE_TEXT_PIXELS = 24;
// The dimmed run behind the pause menu, against the run itself.
constexpr float MAX_PAUSE_DIM = 0.75f;
constexpr double TIME_EPSILON = 1e-9;
// Past the end of every run: the picture of its last frame.
constexpr double LAST_FRAME = 1000;

struct ScreenSize {
    int width, height;
};

enum Check : unsigned {
    TEXT_CONTRAST = 1,
    LANE_COLORS = 2,
    PAUSE_DIM = 4,
    // The run's combo banner is drawn, or (paused) not.
    COMBO_SHOWN = 8,
    COMBO_HIDDEN = 16,
    // The screen's own lines (the texts right under its object, each in a
    // box about its font's height) keep clear of each other, fading ones too.
    LINES_APART = 32,
};

template <class T>
GameObject* RootOf() {
    T* part = FindObjectOfType<T>();
    return part ? &part->gameObject() : nullptr;
}

// The run's whole canvas: the HUD with the pause button beside it.
GameObject* RunCanvas() {
    GameObject* hud = RootOf<GamePlayHUDController>();
    return hud ? hud->parent() : nullptr;
}

struct ScreenCase {
    const char* name;
    std::vector<std::string> args;
    const char* script;
    double at;
    // The screen's own object: its texts, buttons and bars are checked.
    GameObject* (*root)();
    unsigned checks;
    // Run on the first frame, to bring the screen about.
    void (*prepare)() = nullptr;
};

// Four air actions: the combo banner shows from the landing on.
constexpr const char* AIR_COMBO = "1.5 key:Space\n1.7 key:A\n1.9 key:Space\n2.1 key:D\n";
constexpr const char* AIR_COMBO_THEN_PAUSE = "1.5 key:Space\n1.7 key:A\n1.9 key:Space\n2.1 key:D\n2.35 key:Escape\n";
constexpr const char* TO_HOME = "1.5 click:UI/GameControlPanel/Panel/Close\n";
constexpr const char* TO_CARDS = "1.5 click:UI/GameControlPanel/Panel/Close\n1.7 click:UI/HomeHUD/StartPanel/Start\n";

const std::vector<ScreenCase>& Screens() {
    static const std::vector<ScreenCase> screens = {
        {"RunStart", {"--scene", "MainGame", "--seconds", "2.1"}, "", 2.0, RunCanvas,
         TEXT_CONTRAST | LANE_COLORS},
        {"AirCombo", {"--scene", "MainGame", "--seconds", "2.5"}, AIR_COMBO, 2.4, RunCanvas, TEXT_CONTRAST | COMBO_SHOWN},
        {"PausedAfterCombo", {"--scene", "MainGame", "--seconds", "2.6"}, AIR_COMBO_THEN_PAUSE, 2.5, RootOf<PauseHUD>,
         TEXT_CONTRAST | COMBO_HIDDEN},
        {"LaneChange", {"--scene", "MainGame", "--seconds", "2.2"}, "2.0 key:D\n", 2.1, RunCanvas,
         TEXT_CONTRAST},
        {"Pause", {"--scene", "MainGame", "--seconds", "2.1"}, "1.9 key:Escape\n", 2.0, RootOf<PauseHUD>,
         TEXT_CONTRAST | PAUSE_DIM},
        // Long enough for the offline rank line ("will be sent when online").
        {"GameOver", {"--scene", "MainGame", "--until-over", "--after-over", "7"}, "", LAST_FRAME,
         RootOf<GameOverHUDController>, TEXT_CONTRAST | LINES_APART},
        {"CrossPromotion", {"--scene", "MainGame", "--until-over", "--after-over", "4"}, "", LAST_FRAME,
         RootOf<LocalAdPanel>, TEXT_CONTRAST, [] { AdManagerExtensionNormalInsertAds::tryShowAdTimes = 5; }},
        {"Home", {"--seconds", "2.1"}, TO_HOME, 2.0, RootOf<StartPanel>, TEXT_CONTRAST},
        {"Settings", {"--seconds", "2.6"}, "1.5 click:UI/GameControlPanel/Panel/Close\n1.7 click:UI/HomeHUD/StartPanel/Setting\n",
         2.5, RootOf<SettingPanel>, TEXT_CONTRAST},
        {"ModeCards", {"--seconds", "2.6"}, TO_CARDS, 2.5, RootOf<SelectGamePanel>, TEXT_CONTRAST},
        {"SecondModeCard", {"--seconds", "3.1"}, "1.5 click:UI/GameControlPanel/Panel/Close\n1.7 click:UI/HomeHUD/StartPanel/Start\n"
         "2.3 click:UI/HomeHUD/SelectGamePanel/Controls/Next\n", 3.0, RootOf<SelectGamePanel>, TEXT_CONTRAST},
        {"ThirdModeCard", {"--seconds", "3.6"}, "1.5 click:UI/GameControlPanel/Panel/Close\n1.7 click:UI/HomeHUD/StartPanel/Start\n"
         "2.3 click:UI/HomeHUD/SelectGamePanel/Controls/Next\n2.8 click:UI/HomeHUD/SelectGamePanel/Controls/Next\n",
         3.5, RootOf<SelectGamePanel>, TEXT_CONTRAST},
        {"LevelSelection", {"--scene", "CheckPoint", "--seconds", "2.1"}, "", 2.0, RootOf<SelectCheckPointPanel>,
         TEXT_CONTRAST},
        {"Leaderboard", {"--seconds", "3.1"}, "1.5 click:UI/GameControlPanel/Panel/Close\n1.7 click:UI/HomeHUD/StartPanel/Rank\n",
         3.0, RootOf<CustomLeaderboardPanel>, TEXT_CONTRAST},
    };
    return screens;
}

void PrintTo(const ScreenCase& screen, std::ostream* os) { *os << screen.name; }
void PrintTo(const ScreenSize& size, std::ostream* os) { *os << size.width << "x" << size.height; }

// Rectangles in pixels from the top left of the picture.
struct PixelRect {
    float x0, y0, x1, y1;
};

PixelRect ToPixels(RectTransform& rt) {
    const Rect r = rt.screenRect();
    const float h = float(Screen::height());
    return {r.x, h - r.yMax(), r.xMax(), h - r.y};
}

struct TextSeen {
    std::string path;
    std::string text;
    PixelRect rect;
    std::vector<Rgb> colors;
    float pixelFontSize = 0;
};

struct PartSeen {
    std::string path;
    PixelRect rect;
};

// A lane's strip on the screen: points along it ahead of the player.
struct LaneSeen {
    std::vector<std::pair<int, int>> points;
    Rgb color;
};

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

std::string PathOf(const GameObject& o) {
    return o.parent() ? PathOf(*o.parent()) + "/" + o.name : o.name;
}

// What the screen holds where the picture shows it.
struct ScreenSeen {
    bool rootFound = false;
    bool comboShown = false;
    std::vector<TextSeen> texts;
    std::vector<PartSeen> lines;
    std::vector<PartSeen> parts;
    std::vector<LaneSeen> lanes;
};

// Reads the screen from the game in the frame the sim pictures (the same
// rule as the picture's: the first frame at or after the time, or the last
// frame of a shorter run).
class ScreenProbe final : public SimExtension {
public:
    ScreenProbe(const ScreenCase& screen, ScreenSeen& seen) : screen_(screen), out_(seen) {}

    void AfterFrame(SimSession&) override {
        if (first_) {
            first_ = false;
            if (screen_.prepare) screen_.prepare();
        }
        if (!looked_ && Time::unscaledTime() + TIME_EPSILON >= screen_.at) Look();
    }
    void Report(Json&) override {
        if (!looked_) Look();
    }

private:
    void Look() {
        looked_ = true;
        GameObject* root = screen_.root();
        out_.rootFound = root && root->activeInHierarchy();
        if (!out_.rootFound) return;
        std::vector<Text*> found;
        root->GetComponentsInChildren(found);
        for (Text* text : found) {
            if (!text->isActiveAndEnabled() || text->PlainText().find_first_not_of(" \n") == std::string::npos) continue;
            if (text->gameObject().parent() == root)
                out_.lines.push_back({PathOf(text->gameObject()) + " \"" + text->PlainText() + "\"", ToPixels(*text->rectTransform())});
            // A blinking or fading text is read at its full colour; a
            // disabled button's label need not stand out.
            if (text->color.a < 0.99f) continue;
            const Selectable* control = text->gameObject().parent() ? text->gameObject().parent()->GetComponent<Selectable>() : nullptr;
            if (control && !control->IsInteractable()) continue;
            RectTransform& rt = *text->rectTransform();
            const float canvasHeight = rt.rect().height;
            const float scale = canvasHeight > 0 ? rt.screenRect().height / canvasHeight : 1;
            TextSeen seen{PathOf(text->gameObject()), text->PlainText(), ToPixels(rt), {}, float(text->fontSize) * scale};
            for (const TextRun& run : text->runs()) seen.colors.push_back({run.color.r, run.color.g, run.color.b});
            out_.texts.push_back(std::move(seen));
        }
        // A text drawn again over itself (a coloured shadow under a title)
        // is read in its top copy, the one drawn last.
        std::vector<TextSeen> read;
        for (std::size_t i = 0; i < out_.texts.size(); ++i) {
            bool covered = false;
            for (std::size_t later = i + 1; later < out_.texts.size() && !covered; ++later)
                covered = out_.texts[later].text == out_.texts[i].text && Overlap(out_.texts[later].rect, out_.texts[i].rect);
            if (!covered) read.push_back(std::move(out_.texts[i]));
        }
        out_.texts = std::move(read);
        // Every picture drawn: plates, icons and bars, and the controls.
        std::vector<Graphic*> graphics;
        root->GetComponentsInChildren(graphics);
        for (Graphic* graphic : graphics)
            if (graphic->isActiveAndEnabled() && graphic->color.a > 0 && !dynamic_cast<Text*>(graphic))
                if (auto* rt = graphic->gameObject().GetComponent<RectTransform>())
                    out_.parts.push_back({PathOf(graphic->gameObject()), ToPixels(*rt)});
        std::vector<Selectable*> controls;
        root->GetComponentsInChildren(controls);
        for (Selectable* control : controls)
            if (control->isActiveAndEnabled())
                if (auto* rt = control->gameObject().GetComponent<RectTransform>())
                    out_.parts.push_back({PathOf(control->gameObject()), ToPixels(*rt)});
        if (screen_.checks & LANE_COLORS) LookAtLanes();
        if (const GamePlayHUDController* hud = FindObjectOfType<GamePlayHUDController>())
            if (const Text* combo = hud->comboText.Get())
                out_.comboShown = combo->isActiveAndEnabled() && combo->color.a > 0 && !combo->PlainText().empty();
    }

    void LookAtLanes() {
        GameController* controller = GameController::Instance();
        PlayerController* player = controller ? GameControllerExtension::GetPlayerController(controller) : nullptr;
        const Camera* camera = Camera::main();
        if (!player || !camera) return;
        const float w = float(Screen::width()), h = float(Screen::height());
        const Matrix4x4 viewProjection = camera->ProjectionMatrix(w / h) * camera->worldToCameraMatrix();
        const float z = player->transform().position().z;
        for (int lane = 0; lane < PlayerController::ROAD_COUNT; ++lane) {
            LaneSeen seen;
            const Color c = player->roadColors[std::size_t(lane)]->color();
            seen.color = {c.r, c.g, c.b};
            for (float ahead = 6; ahead <= 16; ahead += 1) {
                const Vec3 ndc = viewProjection.MultiplyPoint(
                    {float(lane - 1) * ItemGenerator::LANE_SPACING, 0, z + ahead});
                seen.points.push_back({int((ndc.x + 1) * 0.5f * w), int((1 - ndc.y) * 0.5f * h)});
            }
            out_.lanes.push_back(std::move(seen));
        }
    }

    const ScreenCase& screen_;
    ScreenSeen& out_;
    bool first_ = true;
    bool looked_ = false;
};

// A colour's hue as its share of each channel, so lighting and fog, which
// scale a colour, change it little.
Rgb Chroma(Rgb c) {
    const float sum = c.r + c.g + c.b + 1e-6f;
    return {c.r / sum, c.g / sum, c.b / sum};
}

// How a text reads where it is drawn: along the edge of its glyphs (pixels of
// the text's colour with something else beside them), the strongest contrast
// within a few pixels across the edge, as an eye finds it against an outline,
// a plate or the scene; the median over the edge. Zero edge pixels: 0.
float TextContrast(const Bitmap& image, const TextSeen& text, int* edgePixels) {
    constexpr float GLYPH_TOLERANCE = 0.12f;
    constexpr int REACH = 3;
    const int x0 = std::max(0, int(text.rect.x0) - REACH), x1 = std::min(image.width - 1, int(text.rect.x1) + REACH);
    const int y0 = std::max(0, int(text.rect.y0) - REACH), y1 = std::min(image.height - 1, int(text.rect.y1) + REACH);
    auto isGlyph = [&](int x, int y) {
        const Rgb p = PixelAt(image, x, y);
        for (const Rgb& c : text.colors)
            if (p.DistanceTo(c) < GLYPH_TOLERANCE) return true;
        return false;
    };
    std::vector<float> contrasts;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!isGlyph(x, y)) continue;
            const bool edge = !isGlyph(x - 1, y) || !isGlyph(x + 1, y) || !isGlyph(x, y - 1) || !isGlyph(x, y + 1);
            if (!edge) continue;
            const float own = RelativeLuminance(PixelAt(image, x, y));
            float best = 1;
            for (int dy = -REACH; dy <= REACH; ++dy)
                for (int dx = -REACH; dx <= REACH; ++dx)
                    best = std::max(best, ContrastRatio(own, RelativeLuminance(PixelAt(image, x + dx, y + dy))));
            contrasts.push_back(best);
        }
    *edgePixels = int(contrasts.size());
    return contrasts.empty() ? 0 : Median(contrasts);
}

// The mean luminance of the screen's sides below the top quarter, where no
// menu sits.
float SidesLuminance(const Bitmap& image) {
    double sum = 0;
    int count = 0;
    for (int y = image.height / 4; y < image.height; y += 2)
        for (int x = 0; x < image.width / 6; x += 2) {
            sum += RelativeLuminance(PixelAt(image, x, y)) + RelativeLuminance(PixelAt(image, image.width - 1 - x, y));
            count += 2;
        }
    return float(sum / count);
}

struct Shot {
    Json report;
    Bitmap picture;
    ScreenSeen seen;
};

class ScreensSim : public ::testing::TestWithParam<std::tuple<ScreenCase, ScreenSize>> {
protected:
    static std::filesystem::path Folder() {
        const std::filesystem::path folder(PRISM_SCREENSHOT_DIR);
        std::filesystem::create_directories(folder);
        return folder;
    }

    // Runs the case's sim at the size, pictured into the screenshots folder
    // as FILE.png.
    Shot Take(const ScreenCase& screen, ScreenSize size, const std::string& file) {
        const std::filesystem::path input = Folder() / (file + ".input.txt");
        std::ofstream(input) << screen.script;
        const std::filesystem::path png = Folder() / (file + ".png");
        std::vector<std::string> args = screen.args;
        const double at = screen.at;
        args.insert(args.end(), {"--input", input.string(), "--screen",
                                 std::to_string(size.width) + "x" + std::to_string(size.height), "--screenshot",
                                 png.string(), "--screenshot-after", std::to_string(at)});
        Shot shot;
        SimSession session(ParseSimOptions(args));
        session.AddExtension(std::make_unique<ScreenProbe>(screen, shot.seen));
        try {
            shot.report = session.Run();
        } catch (const std::runtime_error& e) {
            if (std::string(e.what()).find("offscreen GL context") == std::string::npos) throw;
            skipped = e.what();
            return shot;
        }
        std::filesystem::remove(input);
        std::ifstream in(png, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        shot.picture = Png::Decode(bytes, 3);
        return shot;
    }

    static std::string FileName(const ScreenCase& screen, ScreenSize size) {
        return std::string(screen.name) + "-" + std::to_string(size.width) + "x" + std::to_string(size.height);
    }

    std::string skipped;
};

TEST_P(ScreensSim, ThePictureShowsTheScreenReadablyWithinTheFrameInFewDrawCalls) {
    const auto& [screen, size] = GetParam();
    const Shot shot = Take(screen, size, FileName(screen, size));
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    ASSERT_EQ(shot.picture.width, size.width);
    ASSERT_EQ(shot.picture.height, size.height);
    const ScreenSeen& seen = shot.seen;
    ASSERT_TRUE(seen.rootFound) << screen.name << " is not on the screen at " << shot.report["screenshot"]["gameTime"];

    const Json& frame = shot.report["screenshot"];
    EXPECT_LE(frame["drawCalls"].get<int>(), MAX_DRAW_CALLS);
    EXPECT_LE(frame["uiDrawCalls"].get<int>(), MAX_UI_DRAW_CALLS);
    RecordProperty("drawCalls", frame["drawCalls"].get<int>());
    RecordProperty("uiDrawCalls", frame["uiDrawCalls"].get<int>());

    // Nothing of the screen is cut off by the frame's edges; a part wholly
    // outside it (a card waiting beside the screen) is not shown at all.
    const float w = float(size.width), h = float(size.height);
    auto inside = [&](const PixelRect& r) { return r.x0 >= -1 && r.y0 >= -1 && r.x1 <= w + 1 && r.y1 <= h + 1; };
    auto shown = [&](const PixelRect& r) { return r.x1 > 0 && r.y1 > 0 && r.x0 < w && r.y0 < h; };
    std::vector<const TextSeen*> texts;
    for (const TextSeen& text : seen.texts)
        if (shown(text.rect)) {
            EXPECT_TRUE(inside(text.rect)) << text.path << " \"" << text.text << "\"";
            texts.push_back(&text);
        }
    for (const PartSeen& part : seen.parts) {
        if (!shown(part.rect)) continue;
        EXPECT_TRUE(inside(part.rect)) << part.path;
    }

    if (screen.checks & TEXT_CONTRAST) {
        EXPECT_FALSE(texts.empty());
        for (const TextSeen* shownText : texts) {
            const TextSeen& text = *shownText;
            int edge = 0;
            const float contrast = TextContrast(shot.picture, text, &edge);
            EXPECT_GT(edge, 8) << text.path << " \"" << text.text << "\" is drawn in its rectangle";
            const float needed = text.pixelFontSize >= LARGE_TEXT_PIXELS ? MIN_LARGE_TEXT_CONTRAST : MIN_TEXT_CONTRAST;
            EXPECT_GE(contrast, needed) << text.path << " \"" << text.text << "\" at " << text.pixelFontSize << " px";
        }
    }

    if (screen.checks & LINES_APART) {
        for (std::size_t i = 0; i < seen.lines.size(); ++i)
            for (std::size_t j = i + 1; j < seen.lines.size(); ++j)
                EXPECT_FALSE(Overlap(seen.lines[i].rect, seen.lines[j].rect))
                    << seen.lines[i].path << " and " << seen.lines[j].path << " overlap";
    }

    if (screen.checks & COMBO_SHOWN) {
        EXPECT_TRUE(seen.comboShown) << "the combo banner is up";
    }
    if (screen.checks & COMBO_HIDDEN) {
        EXPECT_FALSE(seen.comboShown) << "the combo banner waits behind the pause";
    }

    if (screen.checks & LANE_COLORS) {
        ASSERT_EQ(seen.lanes.size(), 3u);
        for (std::size_t lane = 0; lane < seen.lanes.size(); ++lane) {
            // Most points along the strip (a coin or a shape may cover some)
            // are nearer in hue to the lane's colour than to the others' and to grey.
            int own = 0;
            for (auto [x, y] : seen.lanes[lane].points) {
                const Rgb hue = Chroma(At(shot.picture, x, y));
                float nearest = hue.DistanceTo(Chroma({1, 1, 1}));
                std::size_t nearestLane = seen.lanes.size();
                for (std::size_t other = 0; other < seen.lanes.size(); ++other) {
                    const float d = hue.DistanceTo(Chroma(seen.lanes[other].color));
                    if (d < nearest) nearest = d, nearestLane = other;
                }
                own += nearestLane == lane;
            }
            EXPECT_GT(own * 2, int(seen.lanes[lane].points.size())) << "lane " << lane << " shows its colour";
        }
    }

    if (screen.checks & PAUSE_DIM) {
        // The same run at the same moment, not paused.
        ScreenCase running = screen;
        running.script = "";
        running.root = RootOf<GamePlayHUDController>;
        running.checks = 0;
        const Shot reference = Take(running, size, FileName(screen, size) + "-running");
        const float dimmed = SidesLuminance(shot.picture), plain = SidesLuminance(reference.picture);
        EXPECT_LT(dimmed, plain * MAX_PAUSE_DIM) << "the paused run is dimmed";
        EXPECT_GT(dimmed, plain * 0.03f) << "and still seen";
    }
}

std::string CaseName(const ::testing::TestParamInfo<ScreensSim::ParamType>& info) {
    const auto& [screen, size] = info.param;
    return std::string(screen.name) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreensSim,
                         ::testing::Combine(::testing::ValuesIn(Screens()),
                                            ::testing::Values(ScreenSize{1280, 720}, ScreenSize{800, 600})),
                         CaseName);

}  // namespace
}  // namespace prism
