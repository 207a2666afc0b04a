#include <cmath>

#include "platform/core/game_object.hpp"
#include "ui_fixture.hpp"

namespace prism {
namespace {

using CanvasLayout = UITest;

TEST_F(CanvasLayout, ScaleFollowsScreenAndMatchWeight) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1920, 1080, 0, 1},          {1920, 1080, 1, 1},          {1280, 720, 0, 2.0f / 3},
        {1280, 720, 1, 2.0f / 3},    {1024, 768, 0, 1024.0f / 1920}, {1024, 768, 1, 768.0f / 1080},
        // Half way blends in log space: the geometric mean.
        {1024, 768, 0.5f, std::sqrt(1024.0f / 1920 * 768.0f / 1080)},
        {2340, 1080, 0, 2340.0f / 1920}, {2340, 1080, 1, 1},
        {3840, 1080, 0.5f, std::sqrt(2.0f)},
        // Weights outside 0..1 are held at the ends.
        {1024, 768, 7, 768.0f / 1080},
    };
    Canvas& canvas = MakeCanvas("UI", 0, {1920, 1080});
    auto& scaler = *canvas.gameObject().GetComponent<CanvasScaler>();
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5) << c.width << "x" << c.height << " match " << c.match;
        // The canvas covers the screen whatever the scale.
        Rect r = canvas.localRect();
        EXPECT_NEAR(r.width * c.scale, float(c.width), 1e-2);
        EXPECT_NEAR(r.height * c.scale, float(c.height), 1e-2);
    }
}

TEST_F(CanvasLayout, ConstantPixelSizeAndBadReference) {
    Canvas& canvas = MakeCanvas("UI");
    auto& scaler = *canvas.gameObject().GetComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2);

    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {0, 720};
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1) << "a bad reference is reported once";
}

class Anchors : public UITest {
protected:
    void SetUp() override {
        // Scales with the height, so a wider screen adds room at the same scale.
        canvas = &MakeCanvas("UI", 0, {1280, 720}, 1);
        corner = CreateUIObject("Corner", &canvas->gameObject()).GetComponent<RectTransform>();
        corner->SetAnchors({1, 1}, {1, 1});
        corner->SetPivot({1, 1});
        corner->SetSizeDelta({100, 50});
        corner->SetAnchoredPosition({-10, -10});

        panel = CreateUIObject("Panel", &canvas->gameObject()).GetComponent<RectTransform>();
        panel->SetAnchors({0, 0}, {1, 1});
        panel->SetSizeDelta({-20, -20});

        badge = CreateUIObject("Badge", &panel->gameObject()).GetComponent<RectTransform>();
        badge->SetAnchors({0.5f, 0}, {0.5f, 0});
        badge->SetPivot({0.5f, 0});
        badge->SetSizeDelta({40, 40});
        badge->SetAnchoredPosition({0, 5});
    }
    Canvas* canvas = nullptr;
    RectTransform* corner = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* badge = nullptr;
};

TEST_F(Anchors, RectsFollowAnchorsPivotAndParent) {
    ExpectRect(corner->screenRect(), 1170, 660, 100, 50);
    ExpectRect(panel->screenRect(), 10, 10, 1260, 700);
    ExpectRect(badge->screenRect(), 620, 15, 40, 40);
    // The local rectangle is around the pivot.
    ExpectRect(corner->rect(), -100, -50, 100, 50);
    // The world position of a UI object is its pivot on screen.
    Vec3 p = corner->transform().position();
    EXPECT_NEAR(p.x, 1270, 1e-3);
    EXPECT_NEAR(p.y, 710, 1e-3);
}

TEST_F(Anchors, ScreenChangesKeepTheLayout) {
    // Twice the reference size: everything doubles and stays in its corner.
    Screen::SetSize(2560, 1440);
    Canvas::UpdateCanvases();
    ExpectRect(corner->screenRect(), 2340, 1320, 200, 100);
    ExpectRect(badge->screenRect(), 1240, 30, 80, 80);
    // A wider screen at the same height stretches the panel only.
    Screen::SetSize(1600, 720);
    ExpectRect(corner->screenRect(), 1490, 660, 100, 50);
    ExpectRect(panel->screenRect(), 10, 10, 1580, 700);
}

TEST_F(Anchors, DirectTransformMovesBecomeAnchoredPosition) {
    // A tween or a template placed at a world position moves the transform itself.
    corner->transform().SetPosition({100, 200, 0});
    Canvas::UpdateCanvases();
    EXPECT_NEAR(corner->anchoredPosition().x, 100 - 1280, 1e-3);
    EXPECT_NEAR(corner->anchoredPosition().y, 200 - 720, 1e-3);
    ExpectRect(corner->screenRect(), 0, 150, 100, 50);
    // From then on the object keeps that offset from its anchor corner.
    Screen::SetSize(1380, 720);
    ExpectRect(corner->screenRect(), 100, 150, 100, 50);
}

TEST_F(Anchors, ScaleAndSizeChanges) {
    corner->transform().localScale = {2, 2, 1};
    // Scaled about the pivot (the top-right corner of the rectangle).
    ExpectRect(corner->screenRect(), 1070, 610, 200, 100);
    corner->transform().localScale = Vec3::zero();
    ExpectRect(corner->screenRect(), 1270, 710, 0, 0);

    // Sizing along a stretched axis keeps the stretch.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 300);
    EXPECT_NEAR(panel->rect().height, 300, 1e-3);
    EXPECT_NEAR(panel->sizeDelta().y, 300 - 720, 1e-3);
    ExpectRect(badge->screenRect(), 620, 215, 40, 40);
}

TEST_F(Anchors, EveryFrameStartsLaidOut) {
    // Game code reads world positions straight from the transforms.
    Screen::SetSize(1000, 720);
    engine.Frame(0.02f);
    EXPECT_NEAR(corner->transform().position().x, 990, 1e-3);
}

TEST_F(Anchors, NestedCanvasesBelongToTheOuterOne) {
    GameObject& inner = CreateUIObject("Inner", &panel->gameObject());
    auto& innerCanvas = inner.AddComponent<Canvas>();
    auto& icon = CreateUIObject("Icon", &inner).AddComponent<Image>();
    EXPECT_FALSE(innerCanvas.isRootCanvas());
    EXPECT_EQ(icon.canvas(), canvas);
    EXPECT_EQ(&innerCanvas.rootCanvas(), canvas);
    // Laid out as a plain part of the outer canvas.
    ExpectRect(inner.GetComponent<RectTransform>()->screenRect(), 590, 310, 100, 100);
}

TEST_F(Anchors, ObjectsOutsideACanvasOrUnderPlainObjects) {
    // A plain object in between has no area: the child anchors to its origin.
    GameObject& group = GameObject::Create("Group", &canvas->gameObject());
    auto& inGroup = *CreateUIObject("Item", &group).GetComponent<RectTransform>();
    inGroup.SetAnchors({1, 1}, {1, 1});
    inGroup.SetSizeDelta({10, 10});
    ExpectRect(inGroup.screenRect(), 635, 355, 10, 10);
}

}  // namespace
}  // namespace prism
