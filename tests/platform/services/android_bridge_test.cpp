// The recording Java side of the Android bridge and its phone-like platform classes.
#include "platform/services/android_bridge.hpp"
#include "platform/services/android_java_class.hpp"
#include "platform/services/url_opener.hpp"
#include "services_fixture.hpp"

namespace prism {
namespace {

using AndroidBridgeTest = test::ServicesTest;

// Calls are looked up by class and member name, and the record keeps the kind of call and the
// arguments in order, so args[1] is the second one passed.
TEST_F(AndroidBridgeTest, CallsAreRecordedWithTheirArguments) {
    AndroidJavaClass bridge("RequestPermissionBridge");
    bridge.CallStaticWith("RequestPermissions", {std::string("a"), std::string("b")});
    const auto calls = AndroidBridge::CallsTo("RequestPermissionBridge", "RequestPermissions");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, AndroidBridge::CallKind::CallStatic);
    ASSERT_EQ(calls[0].args.size(), 2u);
    EXPECT_EQ(std::get<std::string>(calls[0].args[1]), "b");
}

TEST_F(AndroidBridgeTest, StaticMembersAnswerFromSettingsAndNullOtherwise) {
    AndroidJavaClass bridge("RequestPermissionBridge");
    // With no answer configured, a static call gives the empty value of the requested type: false
    // for bool and an empty string below.
    EXPECT_FALSE(bridge.CallStatic<bool>("isPermissionGranted", std::string("p")));
    AndroidBridge::SetStaticAnswer("RequestPermissionBridge", "isPermissionGranted", true);
    EXPECT_TRUE(bridge.CallStatic<bool>("isPermissionGranted", std::string("p")));
    EXPECT_EQ(bridge.CallStatic<std::string>("unknown"), "");
    // The answer is stored as a boolean and is not converted, so asking for an int throws instead
    // of returning 1.
    EXPECT_THROW(bridge.CallStatic<int>("isPermissionGranted"), AndroidJavaException) << "a boolean is not an int";
}

TEST_F(AndroidBridgeTest, ConfiguredFailuresThrowJavaExceptions) {
    AndroidBridge::SetStaticFailure("RequestPermissionBridge", "RequestPermissions", "java.lang.SecurityException");
    AndroidJavaClass bridge("RequestPermissionBridge");
    EXPECT_THROW(bridge.CallStatic("RequestPermissions", std::string("p")), AndroidJavaException);
    // The call is recorded even though it throws, so tests can still count attempts that failed.
    EXPECT_EQ(AndroidBridge::CallsTo("RequestPermissionBridge", "RequestPermissions").size(), 1u);
}

// Follows the usual Android steps for opening a store page: take the current activity, parse a
// URI, put it in an intent and start it. The market link is opened in its https store form with
// the package id carried over.
TEST_F(AndroidBridgeTest, AViewIntentOnTheActivityOpensTheStoreLinkInItsWebForm) {
    AndroidBridge::SetPackageName("com.example.game");
    auto activity = AndroidJavaClass(AndroidBridge::PLAYER_CLASS).GetStatic<AndroidJavaObject>("currentActivity");
    EXPECT_EQ(activity.Call<std::string>("getPackageName"), "com.example.game");
    AndroidJavaObject intent(AndroidBridge::INTENT_CLASS);
    auto uri = AndroidJavaClass(AndroidBridge::URI_CLASS)
                   .CallStatic<AndroidJavaObject>("parse", std::string("market://details?id=com.example.other"));
    // setData returns the same intent, as on Android, where calls on it can be chained.
    EXPECT_EQ(intent.Call<AndroidJavaObject>("setData", uri), intent);
    activity.Call("startActivity", intent);
    EXPECT_EQ(UrlOpener::Opened(),
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.other"}));
}

TEST_F(AndroidBridgeTest, AnIntentWithNothingToOpenHasNoActivity) {
    auto activity = AndroidJavaClass(AndroidBridge::PLAYER_CLASS).GetStatic<AndroidJavaObject>("currentActivity");
    // The intent was given no data, so there is nothing to open and startActivity throws. A
    // default-constructed object stands for a Java null, and calling it throws as well. Neither
    // attempt reaches UrlOpener.
    EXPECT_THROW(activity.Call("startActivity", AndroidJavaObject(AndroidBridge::INTENT_CLASS)), AndroidJavaException);
    EXPECT_THROW(AndroidJavaObject().Call("getPackageName"), AndroidJavaException) << "null reference";
    EXPECT_TRUE(UrlOpener::Opened().empty());
}

}  // namespace
}  // namespace prism
