#pragma once
// The main game scene as the desktop edition draws it, offscreen: the real
// scene with its shared objects, scripted keys, sound into the recorder, and
// the OpenGL renderer with the UI drawing at 1280x720. A frame is drawn when
// a test asks for one. Where no GL context can be made the test skips.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "loaded_libraries.hpp"
#include "pixels.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/light.hpp"
#include "platform/render/png.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/ui/canvas_draw_source.hpp"
#include "app/game_controller.hpp"
#include "player/game_controller_extension.hpp"
#include "player/player_controller.hpp"
#include "scenes/main_game_scene.hpp"
#include "scenes/preloads.hpp"
#include "scenes/scene_registry.hpp"

namespace prism {

class MainGameFrame : public ::testing::Test {
protected:
    static constexpr int W = 1280, H = 720;
    static constexpr float DT = 1.0f / 60;

    void SetUp() override {
        std::unique_ptr<GlContext> context;
        try {
            context = GlContext::CreateOffscreen(W, H);
        } catch (const GlContextError& e) {
            GTEST_SKIP() << "no GL context can be made here: " << e.what();
        }
        keys = &ScriptedInput::Install(engine);
        AudioSystem::Install(engine, std::make_unique<NullAudio>());
        renderer = std::make_unique<GlRenderer>(std::move(context));
        renderer->AddUiSource(canvas);
        RegisterScenes();
        CreatePreloads();
        SceneManager::LoadScene(MAIN_GAME_SCENE_NAME);
    }

    void TearDown() override {
        if (!renderer) return;
        // Everything the GL stack has loaded by now, before the context goes.
        test::KeepLoadedLibrariesMapped();
        for (const LogEntry& e : Log::Entries()) EXPECT_LT(e.level, LogLevel::Error) << e.message;
        if (HasFailure() && last.width > 0) {
            auto path = std::filesystem::path(testing::TempDir()) /
                        (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
            Png::WriteFile(last, path.string());
            std::cerr << "frame written to " << path << "\n";
        }
        renderer.reset();
    }

    // The scene's player; null until the scene has loaded.
    static PlayerController* FindPlayer() {
        GameController* controller = GameController::Instance();
        return controller ? GameControllerExtension::GetPlayerController(controller) : nullptr;
    }
    PlayerController& Player() const {
        PlayerController* p = FindPlayer();
        if (!p) throw std::logic_error("the main game scene has no player");
        return *p;
    }
    void RunUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) engine.Frame(DT);
        ASSERT_TRUE(done()) << "not reached in " << limit << " frames";
    }
    // The run's first landing, and the frame after it.
    void RunToTheFirstLanding() {
        RunUntil([] { return FindPlayer() && FindPlayer()->State() == PlayerController::PlayerState::Running; });
        engine.Frame(DT);
    }
    Bitmap Draw() {
        renderer->Render();
        last = renderer->ReadScreen();
        return last;
    }

    // Where a world point shows, in pixels from the top left.
    static std::pair<int, int> ScreenOf(Vec3 world) {
        const Camera& camera = *Camera::main();
        Vec3 ndc = (camera.ProjectionMatrix(float(W) / H) * camera.worldToCameraMatrix()).MultiplyPoint(world);
        return {int((ndc.x + 1) * 0.5f * W), int((1 - ndc.y) * 0.5f * H)};
    }
    // What the lit shader makes of a surface of this colour facing `normal`
    // (the scene's ambient light plus its one light; the scene has no fog).
    static Rgb Lit(Color albedo, Vec3 normal) {
        const RenderSettings* settings = RenderSettings::Active();
        const Color ambient = settings ? settings->ambientLight : RenderSettings::DEFAULT_AMBIENT;
        const Light* light = Light::Current();
        float diffuse = 0;
        Color lightColor = Color::black();
        if (light) {
            diffuse = std::max(Vec3::Dot(normal.Normalized(), -(light->transform().forward())), 0.0f);
            lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                          light->color.b * light->intensity};
        }
        auto channel = [&](float a, float am, float l) { return std::min(a * (am + l * diffuse), 1.0f); };
        return {channel(albedo.r, ambient.r, lightColor.r), channel(albedo.g, ambient.g, lightColor.g),
                channel(albedo.b, ambient.b, lightColor.b)};
    }

    Engine engine;
    ScriptedInput* keys = nullptr;
    CanvasDrawSource canvas;
    std::unique_ptr<GlRenderer> renderer;
    Bitmap last;
};

}  // namespace prism
