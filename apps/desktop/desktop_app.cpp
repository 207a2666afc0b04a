#include "desktop_app.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <thread>

#include "ads/ad_manager.hpp"
#include "app/game.hpp"
#include "app/content_version.hpp"
#include "app/game_controller.hpp"
#include "app/replay_codec.hpp"
#include "app/replay_watch.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/sdl/sdl_mixer_audio.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_system.hpp"
#include "platform/input/sdl/sdl_input_backend.hpp"
#include "platform/net/curl/curl_net_client.hpp"
#include "platform/net/net.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "player/run_recorder.hpp"
#include "platform/render/gl/sdl_window_context.hpp"
#include "platform/render/screen_capture.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "platform/ui/ui_input_module.hpp"
#include "scenes/entry_scene.hpp"
#include "scenes/preloads.hpp"
#include "scenes/scene_registry.hpp"
#include "social/dreamlo_board_client.hpp"

namespace prism {
namespace {

constexpr const char* WINDOW_TITLE = "Prism Run";
constexpr int FALLBACK_REFRESH_RATE = 60;

double Seconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

DesktopApp::StoreScope::StoreScope(const std::filesystem::path& dir) {
    if (!Prefs::OpenDefault(dir)) throw std::runtime_error("cannot open the store in \"" + dir.string() + "\"");
}

DesktopApp::StoreScope::~StoreScope() {
    Prefs::Flush();
    Prefs::SetCurrent(nullptr);
}

std::filesystem::path DesktopApp::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "prismrun";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "prismrun";
    return std::filesystem::current_path() / "prismrun-data";
}

DesktopApp::DesktopApp(DesktopOptions options)
    : options_(std::move(options)), store_(options_.dataDir ? std::filesystem::path(*options_.dataDir) : DefaultDataDir()) {
    ApplyAdsChoice(options_.ads);
    Random::InitState(options_.seed ? *options_.seed : (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}());

    auto context = std::make_unique<SdlWindowContext>(WINDOW_TITLE, options_.width, options_.height, GlApi::Any);
    window_ = context.get();
    // SDL falls back to drivers without a display; a window nobody sees is
    // only wanted when asked for.
    const std::string driver = window_->videoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER"))
        throw GlContextError("there is no display to open it on (SDL fell back to its \"" + driver +
                             "\" video driver; set SDL_VIDEODRIVER=" + driver + " to run without a display)");
    if (options_.fullscreen) window_->SetFullscreen(true);
    const int hz = window_->refreshRate();
    pacer_ = FramePacer(1.0 / (hz > 0 ? hz : FALLBACK_REFRESH_RATE));

    // Input first in the frame, then the UI's share of it.
    auto input = std::make_unique<SdlInputBackend>(window_->window());
    input_ = input.get();
    engine_.AddSystem<InputSystem>(std::move(input));
    engine_.AddSystem<UIEventSystem>();
    engine_.AddSystem<UiInputModule>();
    input_->onTextInput = [](std::string_view text) { UIEventSystem::Current().TypeText(text); };
    AudioSystem::Install(engine_, std::make_unique<SdlMixerAudio>());
    renderer_ = &engine_.AddSystem<GlRenderer>(std::move(context));
    renderer_->SetMultisample(options_.msaa ? *options_.msaa : DefaultMultisample(renderer_->description()));
    renderer_->AddUiSource(canvas_);
    renderer_->AddUiSource(stats_);

    // The network, polled by the frame loop; the leaderboard's boards use
    // the server named on the command line.
    Net::SetCurrent(std::make_shared<CurlNetClient>());
    if (options_.leaderboard) DreamloBoardClient::SetSharedServiceBaseUrl(*options_.leaderboard);

    RegisterScenes();
    std::optional<std::string> watched;
    if (options_.replay) {
        if (options_.scene) throw DesktopUsageError("--replay plays the replay's own scene: it takes no --scene");
        Replay replay = ReadReplayFile(*options_.replay);
        watched = replay.scene;
        RunRecorder::PlayNext(std::move(replay));
    }
    const std::string scene = watched.value_or(options_.scene.value_or(ENTRY_SCENE_NAME));
    if (!SceneManager::IsRegistered(scene)) throw DesktopUsageError("--scene: there is no scene named \"" + scene + "\"");
    // The shared objects the entry scene would have made, as after a normal start.
    if (scene != ENTRY_SCENE_NAME) CreatePreloads();
    SceneManager::LoadScene(scene);
}

int DesktopApp::DefaultMultisample(const std::string& rendererDescription) {
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (rendererDescription.find(software) != std::string::npos) return 1;
    return DesktopOptions::DEFAULT_MSAA;
}

void DesktopApp::ApplyAdsChoice(DesktopOptions::Ads ads) {
    switch (ads) {
        case DesktopOptions::Ads::Test: AdManager::SetIsNoAdVersion(false); break;
        case DesktopOptions::Ads::None: AdManager::SetIsNoAdVersion(true); break;
        case DesktopOptions::Ads::Kept:
            // A desktop player expects no ads: the first launch is the no-ads version.
            if (!Prefs::HasKey(AdManager::IS_NO_AD_VERSION_KEY)) AdManager::SetIsNoAdVersion(true);
            break;
    }
}

DesktopApp::~DesktopApp() { Net::SetCurrent(nullptr); }

Replay DesktopApp::ReadReplayFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DesktopUsageError("--replay: cannot read \"" + path + "\"");
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    try {
        Replay replay = ReplayCodec::Decode(bytes);
        ContentVersion::RequireSameContent(replay);
        if (!SceneManager::IsRegistered(replay.scene))
            throw ReplayFormatError("the game has no scene \"" + replay.scene + "\"");
        return replay;
    } catch (const ReplayFormatError& e) {
        throw DesktopUsageError("--replay \"" + path + "\": " + e.what());
    }
}

void DesktopApp::RunFrames(double elapsed, bool draw) {
    // Of the engine frames one shown frame runs, only the last is drawn:
    // the others would be drawn over before anyone sees them.
    auto frame = [this, draw](float dt, bool last) {
        renderer_->SetHeld(!(draw && last));
        engine_.Frame(dt);
    };
    const RunRecorder* run = RunRecorder::Instance();
    if (!run) {
        runClock_ = 0;
        frame(float(elapsed), true);
        return;
    }
    if (run->IsPlaying()) {
        // A watched run plays its own frames, as many a shown frame as the watch's speed.
        const float dt = run->replay().frameDt;
        const int speed = ReplayWatch::Speed();
        for (int i = 0; i < speed; ++i) frame(dt, i == speed - 1);
        return;
    }
    // A run records frames of one length, so its replay plays it again exactly:
    // as many as the time that passed holds, none when it holds none yet.
    runClock_ = std::min(runClock_ + elapsed, double(RUN_FRAME_SECONDS) * MAX_RUN_FRAMES_AT_ONCE);
    while (runClock_ >= RUN_FRAME_SECONDS) {
        runClock_ -= RUN_FRAME_SECONDS;
        frame(RUN_FRAME_SECONDS, runClock_ < RUN_FRAME_SECONDS);
    }
}

int DesktopApp::Run() {
    double last = Seconds();
    while (!input_->quitRequested()) {
        const double start = Seconds();
        RunFrames(start - last, pacer_.ShouldDraw(start) || options_.screenshot.has_value());
        const double worked = Seconds() - start;
        HandleKeys();
        stats_.Record(start - last, worked, renderer_->stats());
        last = start;
        ++frames_;
        workSeconds_ += worked;
        drawCalls_ += renderer_->stats().drawCalls;
        if (options_.screenshot && Time::unscaledTime() >= options_.screenshotAfter) {
            ScreenCapture::CaptureScreenshot(*options_.screenshot);
            ReportRun();
            std::printf("screenshot: %s\n", options_.screenshot->c_str());
            return 0;
        }
        pacer_.Record(start, FrameMoved());
        Pace(start);
    }
    ReportRun();
    return 0;
}

void DesktopApp::HandleKeys() {
    if (Input::GetKeyDown(KeyCode::F11)) window_->SetFullscreen(!window_->isFullscreen());
    if (Input::GetKeyDown(KeyCode::F3)) stats_.visible = !stats_.visible;
}

bool DesktopApp::FrameMoved() {
    const bool input = input_->eventCount() != eventsSeen_;
    eventsSeen_ = input_->eventCount();
    const GameController* controller = GameController::Instance();
    const Game* game = Game::Instance();
    const bool running = controller && controller->IsGaming() && !(game && game->Paused());
    // Tweens are no sign: the scenery's floaters tween for ever. What a
    // press starts (a panel opening) is over within the idle delay, but a
    // scene a card started loading must come in at the display's rate: its
    // load counts frames.
    return input || running || engine_.LoadingScenes();
}

void DesktopApp::Pace(double frameStartSeconds) const {
    // With vsync the swap already waited for the display; without it, wait
    // out the rest of the display's period instead of spinning. An idle
    // screen waits longer, but any input ends the wait.
    const double left = pacer_.period() - (Seconds() - frameStartSeconds);
    if (left <= 0.001) return;
    if (pacer_.idle()) input_->WaitForEvent(left);
    else std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

void DesktopApp::ReportRun() const {
    if (frames_ == 0) return;
    std::printf("prismrun: %s, %dx%d, %lld frames, %.2f ms of work a frame, %.1f draw calls a frame\n",
                renderer_->description().c_str(), renderer_->width(), renderer_->height(), (long long)frames_,
                1000 * workSeconds_ / double(frames_), double(drawCalls_) / double(frames_));
}

}  // namespace prism
