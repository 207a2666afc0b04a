/*
 * Takes one picture of a run that asks for it and reports its details. CheckOptions tests the
 * target folder, Start makes the camera with its offscreen GL context, and AfterFrame pictures the
 * first frame that reaches the requested time. Report takes the picture itself if no frame did, so
 * it needs the camera that End destroys. Without the option there is no camera, and these steps do
 * nothing.
 */
#include "screenshot_sim_extension.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/screen_capture.hpp"
#include "platform/ui/canvas_draw_source.hpp"
#include "sim_session.hpp"
#include "sim_usage_error.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

// Absorbs rounding in the clock: at 1.9999999999 a picture due at 2 is taken, not put off to the
// next frame.
constexpr double TIME_EPSILON = 1e-9;

// Made when the run starts and gone when it ends, before the engine is; only
// the frame pictured is drawn.
class SimCamera {
public:
    SimCamera(std::string file, double after, int width, int height)
        : file_(std::move(file)), after_(after), width_(width), height_(height) {
        std::unique_ptr<GlContext> context;
        try {
            context = GlContext::CreateOffscreen(width, height);
        } catch (const GlContextError& e) {
            // A runtime_error ends the program with code 1, a failure while running, rather than
            // the 2 of a bad call.
            throw std::runtime_error(std::string("--screenshot needs an offscreen GL context: ") + e.what());
        }
        renderer_ = std::make_unique<GlRenderer>(std::move(context));
        renderer_->AddUiSource(canvas_);
    }

    void AfterFrame() {
        if (!taken_ && Time::unscaledTime() + TIME_EPSILON >= after_) Take();
    }
    // The run is over: a picture not taken yet is of its last frame.
    Json Report() {
        if (!taken_) Take();
        return Json{{"file", file_},
                    {"gameTime", time_},
                    {"width", width_},
                    {"height", height_},
                    {"renderer", description_},
                    {"drawCalls", stats_.drawCalls},
                    {"uiDrawCalls", stats_.uiDrawCalls}};
    }

private:
    void Take() {
        // Set before drawing, so an attempt that throws is not repeated.
        taken_ = true;
        renderer_->Render();
        ScreenCapture::CaptureScreenshot(file_);
        // Kept now because the report is written at the end of the run, when the clock may have
        // moved on.
        time_ = Time::unscaledTime();
        description_ = renderer_->description();
        stats_ = renderer_->stats();
    }

    std::string file_;
    double after_;
    int width_, height_;
    // Members are destroyed in reverse order, so the renderer that was given this source goes
    // first.
    CanvasDrawSource canvas_;
    std::unique_ptr<GlRenderer> renderer_;
    bool taken_ = false;
    double time_ = 0;
    std::string description_;
    RenderStats stats_;
};

class ScreenshotSimExtension final : public SimExtension {
public:
    void CheckOptions(const SimOptions& options) override {
        if (!options.screenshot) return;
        const std::filesystem::path folder = std::filesystem::path(*options.screenshot).parent_path();
        // A bare file name has an empty parent path and means the current folder, so there is
        // nothing to check.
        if (!folder.empty() && !std::filesystem::is_directory(folder))
            throw SimUsageError("--screenshot: there is no folder \"" + folder.string() + "\"");
    }
    void Start(SimSession& session) override {
        const SimOptions& options = session.Options();
        if (options.screenshot)
            camera.emplace(*options.screenshot, options.screenshotAfter, options.screenWidth, options.screenHeight);
    }
    void AfterFrame(SimSession&) override {
        if (camera) camera->AfterFrame();
    }
    void Report(Json& report) override {
        if (camera) report["screenshot"] = camera->Report();
    }
    // The GL context goes before the engine does.
    void End() override { camera.reset(); }

private:
    std::optional<SimCamera> camera;
};

}  // namespace

std::unique_ptr<SimExtension> MakeScreenshotSimExtension() { return std::make_unique<ScreenshotSimExtension>(); }

}  // namespace prism
