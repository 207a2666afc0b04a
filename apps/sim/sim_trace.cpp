/*
 * Stamps each event with the frame count and the rounded sim time, then appends it to the array
 * that becomes the report's events.
 */
#include "sim_trace.hpp"

#include <cmath>

#include "platform/core/time.hpp"

namespace prism {

// For example, 1.23456789 becomes 1.234568.
double SimSeconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }

void SimTrace::Add(const std::string& type, const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json event;
    event["frame"] = Time::frameCount();
    event["time"] = SimSeconds(Time::unscaledTime());
    event["type"] = type;
    for (auto it = fields.begin(); it != fields.end(); ++it) event[it.key()] = it.value();
    events.push_back(std::move(event));
}

}  // namespace prism
