// Store pages, permissions, analytics, screenshots, the share text and the
// producer splash.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/analytics_helper.hpp"
#include "app/game_app_config.hpp"
#include "app/google_play_market_helper.hpp"
#include "app/image_util.hpp"
#include "app/ios_store_kit.hpp"
#include "app/producer_splash.hpp"
#include "app/request_android_permission.hpp"
#include "frames.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/screen.hpp"
#include "platform/l10n/localization_manager.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/services/android_bridge.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/store/prefs.hpp"
#include "temp_dir.hpp"

namespace prism {
namespace {

using Strings = std::vector<std::string>;

class StoreServicesTest : public ::testing::Test {
protected:
    // The store page test expects this name in the opened address, which the helper asks the
    // activity for through getPackageName.
    void SetUp() override { AndroidBridge::SetPackageName("com.pemrik.prismrun"); }

    // Flattens the recorded bridge calls, in order, into strings a test can compare in one go. A
    // call without a member gives the class name alone, so creating an Intent reads
    // "android.content.Intent" with no dot after it.
    static std::vector<std::string> CallNames() {
        std::vector<std::string> out;
        for (const auto& c : AndroidBridge::Calls()) out.push_back(c.className + (c.member.empty() ? "" : "." + c.member));
        return out;
    }

    // GoogleTest builds the fixture anew for each test, so objects made in one test belong to an
    // engine the next one does not share.
    Engine engine;
};

TEST_F(StoreServicesTest, TheStoreLinksAndShareTextComeFromTheConfiguration) {
    EXPECT_EQ(GameAppConfig::GooglePlayLink(), "market://details?id=" + GameAppConfig::androidPackageName());
    EXPECT_EQ(GameAppConfig::iOSLink(), "https://apps.apple.com/app/id" + GameAppConfig::iOSAppId());
    // The share text is translated, so the language is fixed before it is read.
    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("en"));
    const std::string text = GameAppConfig::shareText();
    EXPECT_NE(text.find(GameAppConfig::iOSLink()), std::string::npos) << text;
    EXPECT_NE(text.find(GameAppConfig::GooglePlayLink()), std::string::npos) << text;
    // A "{0}" still in the text would mean that a link was not put into the translation's
    // placeholder.
    EXPECT_EQ(text.find("{0}"), std::string::npos);
    EXPECT_EQ(GameAppConfig::RateAlertMessage(), LocalizationManager::GetTranslation("RateAskGooglePlayTips"));
}

TEST_F(StoreServicesTest, TheGamesStorePageOpensThroughAViewIntentOnTheActivity) {
    GooglePlayMarketHelper::ShowAppProductDetailPage();
    EXPECT_EQ(UrlOpener::Opened(), (Strings{"https://play.google.com/store/apps/details?id=com.pemrik.prismrun"}));
    // The whole sequence is compared, so an added, missing or reordered call fails. The activity
    // is fetched twice: once to ask for its package name and again to start the intent.
    EXPECT_EQ(CallNames(), (Strings{"com.prism.engine.PrismPlayer.currentActivity", "android.app.Activity",
                                    "android.app.Activity.getPackageName", "android.content.Intent",
                                    "android.net.Uri.parse", "android.net.Uri", "android.content.Intent.setData",
                                    "com.prism.engine.PrismPlayer.currentActivity", "android.app.Activity.startActivity"}));
}

TEST_F(StoreServicesTest, AStorePageThatCannotOpenIsLoggedNotThrown) {
    // In turn: nothing at all, no dot, an empty part, characters that would add a second query
    // parameter to the address, and a part starting with a digit.
    for (const char* bad : {"", "com", "com..x", "com.x&id=y", "1com.x"}) {
        GooglePlayMarketHelper::ShowAppProductDetailPageWithPackageName(bad);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "is not a package name")) << bad;
        // Without clearing, the message logged for the first bad name would satisfy the check for
        // all the later ones.
        Log::Clear();
    }
    EXPECT_TRUE(UrlOpener::Opened().empty());
    // The name used next is well formed, so it passes the name check and reaches Uri.parse, where
    // the bridge is told to fail. That failure is logged at the Exception level, unlike a bad
    // name, which is logged as an Error.
    AndroidBridge::SetStaticFailure(AndroidBridge::URI_CLASS, "parse", "java.lang.RuntimeException: broken");
    EXPECT_NO_THROW(GooglePlayMarketHelper::ShowAppProductDetailPageWithPackageName("com.example.x"));
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "broken"));
}

TEST_F(StoreServicesTest, TheAppStorePageOpensWithTheUrlOpenerAndTheRestOnlyLogs) {
    IOSStoreKit::ShowAppProduct("123456");
    EXPECT_EQ(UrlOpener::Opened(), (Strings{"https://apps.apple.com/app/id123456"}));
    // An id with a path in it is refused: the count stays at the one page opened above.
    IOSStoreKit::ShowAppProduct("12/../x");
    EXPECT_EQ(UrlOpener::Opened().size(), 1u);
    IOSStoreKit::ShowAppReview();
    IOSStoreKit::PreloadAppProduct("123456");
    EXPECT_TRUE(Log::Contains("IOSStoreKit:Dummy ShowAppReview"));
    EXPECT_TRUE(Log::Contains("IOSStoreKit:Dummy PreloadAppProduct"));
}

TEST_F(StoreServicesTest, PermissionsAreRequestedOncePerProcessWhenNotGranted) {
    auto requests = [] { return AndroidBridge::CallsTo(RequestAndroidPermission::BRIDGE_CLASS, "RequestPermissions"); };
    GameObject& first = GameObject::Create("Permissions");
    // The list is filled in after AddComponent has returned, so a request made while the component
    // is being added would see no permissions. It has to wait for the frame that follows.
    first.AddComponent<RequestAndroidPermission>().permissions = {"android.permission.CAMERA", "android.permission.VIBRATE"};
    engine.Frame(0.1f);
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].args.size(), 2u) << "one string argument per permission";
    EXPECT_EQ(std::get<std::string>(requests()[0].args[1]), "android.permission.VIBRATE");
    GameObject& second = GameObject::Create("Permissions (2)");
    second.AddComponent<RequestAndroidPermission>().permissions = {"android.permission.CAMERA"};
    engine.Frame(0.1f);
    EXPECT_EQ(requests().size(), 1u) << "at most once per process";
}

TEST_F(StoreServicesTest, GrantedPermissionsAreNotRequestedAgain) {
    AndroidBridge::SetStaticAnswer(RequestAndroidPermission::BRIDGE_CLASS, "isPermissionGranted", true);
    GameObject::Create("Permissions").AddComponent<RequestAndroidPermission>().permissions = {"android.permission.CAMERA"};
    engine.Frame(0.1f);
    // The one recorded query shows that the component did run and ask, so the missing request
    // below is a decision and not a component that never started.
    EXPECT_EQ(AndroidBridge::CallsTo(RequestAndroidPermission::BRIDGE_CLASS, "isPermissionGranted").size(), 1u);
    EXPECT_TRUE(AndroidBridge::CallsTo(RequestAndroidPermission::BRIDGE_CLASS, "RequestPermissions").empty());
    // Finding everything granted also marks the request as done, although nothing was sent.
    EXPECT_TRUE(RequestAndroidPermission::requested);
}

TEST_F(StoreServicesTest, AFailingPermissionRequestIsLoggedAsAnException) {
    AndroidBridge::SetStaticFailure(RequestAndroidPermission::BRIDGE_CLASS, "RequestPermissions", "java.lang.SecurityException");
    // The static call is used directly, so no component or frame is needed to reach the failing
    // bridge method.
    EXPECT_NO_THROW(RequestAndroidPermission::RequestPermission("android.permission.CAMERA"));
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "java.lang.SecurityException"));
}

TEST_F(StoreServicesTest, AnAnalyticsEventReachesTheLogger) {
    AnalyticsHelper::LogEvent("ClickShare");
    EXPECT_TRUE(Log::Contains("Analytics: ClickShare"));
}

TEST_F(StoreServicesTest, TheScreenshotIsAPngFileUriInTheDataFolder) {
    const test::TempDir dir;
    ASSERT_TRUE(Prefs::OpenDefault(dir.path));
    engine.AddSystem<NullRenderer>();
    const Bitmap image = ImageUtil::CreateScreenshotTexture2D();
    EXPECT_EQ(image.width, Screen::width());
    EXPECT_EQ(image.height, Screen::height());
    const std::string uri = ImageUtil::CreateScreenShot();
    ASSERT_EQ(uri.rfind("file://", 0), 0u) << uri;
    const std::filesystem::path file = uri.substr(7);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(file.parent_path(), std::filesystem::absolute(dir.path));
    EXPECT_EQ(file.extension(), ".png");
}

TEST_F(StoreServicesTest, TheSplashShowsOnItsFirstSceneOnlyAndGoesAfterItsTime) {
    auto live = [] {
        std::vector<ProducerSplash*> found;
        Engine::Current().FindObjectsOfType(found);
        // A splash that is being destroyed can still be found, so it is left out; it counts as
        // gone from the moment its removal is ordered.
        std::erase_if(found, [](ProducerSplash* s) { return s->gameObject().IsDestroying(); });
        return found;
    };
    auto splashes = [&live] { return live().size(); };
    SceneManager::Register("Splash", [](Scene&) { GameObject::Create("Splash").AddComponent<ProducerSplash>(); });
    constexpr float DT = 0.1f;
    SceneManager::LoadScene("Splash");
    engine.Frame(DT);
    ASSERT_EQ(splashes(), 1u);
    const int lifeFrames = test::FramesFor(live()[0]->splashTime, DT);
    // One frame has already run, so this stops a frame short of the splash's life and the next two
    // go one past it. With a life of 20 frames that is 1 + 18 = 19, then 21.
    engine.RunFrames(lifeFrames - 2, DT);
    EXPECT_EQ(splashes(), 1u) << "a frame short of its time";
    engine.RunFrames(2, DT);
    EXPECT_EQ(splashes(), 0u);
    // The scene's builder adds a splash again on this load; it has to be gone after a single
    // frame, long before its time is up.
    SceneManager::LoadScene("Splash");
    engine.Frame(DT);
    EXPECT_EQ(splashes(), 0u) << "removed at once on the second scene";
}

}  // namespace
}  // namespace prism
