#pragma once
// The browser page's JavaScript, as the game reaches it. The game calls named
// page functions ("reportScore", "console.log") with arguments; the page
// sends a text to a named method of a named game object, which the engine
// hands over between frames, at the next frame's input step, in the order the
// page sent them (so an answer never runs inside the call that asked for it).
//
// The page is a backend: the real one in the browser (web/), and everywhere
// else a recording page that keeps every call for tests to read.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace prism {

class JavaScriptBridge {
public:
    using Argument = std::variant<int32_t, std::string>;
    struct Call {
        std::string function;
        std::vector<Argument> arguments;
    };
    using Receiver = std::function<void(const std::string& text)>;

    class Page {
    public:
        virtual ~Page() = default;
        // False (and logged) when the page has no such function or it threw.
        virtual bool Call(const Call& call) = 0;
    };

    static bool CallPage(const std::string& function, std::vector<Argument> arguments = {});
    // Null goes back to a fresh recording page.
    static void SetPage(std::unique_ptr<Page> page);
    // What the recording page was asked, oldest first; empty with a real page.
    static const std::vector<Call>& RecordedCalls();
    static void ClearRecordedCalls();

    // The page's messages to `object`'s `method` go to `receiver` until the
    // returned id is removed. A later receiver of the same pair replaces it.
    static int AddReceiver(const std::string& object, const std::string& method, Receiver receiver);
    static void RemoveReceiver(int id);
    // From the page: queued for the next frame. A message nobody receives is logged.
    static void Send(const std::string& object, const std::string& method, const std::string& text);
    // Hands the queued messages to their receivers (the engine does, once a frame).
    static void Deliver();
    static void Reset();
};

}  // namespace prism
