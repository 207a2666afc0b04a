#pragma once
// The "events" of a traced sim run: every event carries the frame number and
// the game time (the sim's clock) at which it happened, then its type and
// its own members.
#include <string>

#include <nlohmann/json.hpp>

namespace prism {

class SimTrace {
public:
    // `fields` is an object; its members follow "frame", "time" and "type".
    void Add(const std::string& type, const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
    const nlohmann::ordered_json& Events() const { return events; }

private:
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
};

// Seconds rounded to the microsecond, so reports read cleanly and stay
// identical across runs.
double SimSeconds(double seconds);

}  // namespace prism
