/*
 * Hands each event name unchanged to the analytics service, so callers need not include it.
 */
#include "app/analytics_helper.hpp"

#include "platform/services/analytics.hpp"

namespace prism {

void AnalyticsHelper::LogEvent(const std::string& eventName) { Analytics::LogEvent(eventName); }

}  // namespace prism
