/*
 * Keeps one plain pointer to the active service for the whole process, without owning it.
 */
#include "social/active_social_service.hpp"

namespace prism {
namespace {
ISocialService*& Slot() {
    static ISocialService* active = nullptr;
    return active;
}
}  // namespace

ISocialService* ActiveSocialService::Get() { return Slot(); }

void ActiveSocialService::Set(ISocialService* service) { Slot() = service; }

void ActiveSocialService::Clear(const ISocialService* service) {
    // The comparison keeps a departing service from emptying a slot that another has since taken.
    if (Slot() == service) Slot() = nullptr;
}

}  // namespace prism
