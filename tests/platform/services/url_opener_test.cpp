// The system URL opener: web addresses only, store links in their web form.
#include "platform/core/log.hpp"
#include "platform/services/url_opener.hpp"
#include "services_fixture.hpp"

namespace prism {
namespace {

using UrlOpenerTest = test::ServicesTest;

TEST_F(UrlOpenerTest, OpensWebAddressesAndRefusesEverythingElse) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/a?b=c", true},
        {"http://example.org", true},
        {"market://details?id=com.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlOpener::OpenURL(c.url), c.opened) << c.url;
    // Opened() gives the accepted addresses in the order of the calls. The market link stands
    // there in its web form, with "details?id=com.example" kept behind the store's base address.
    EXPECT_EQ(UrlOpener::Opened(), (std::vector<std::string>{"https://example.org/a?b=c", "http://example.org",
                                                              "https://play.google.com/store/apps/details?id=com.example"}));
    // Each refused row logs one error: file, javascript, the space, the newline and the empty
    // address make five. Another refused row raises this number.
    EXPECT_EQ(Log::Count(LogLevel::Error), 5);
}

}  // namespace
}  // namespace prism
