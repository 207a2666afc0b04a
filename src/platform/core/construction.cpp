#include "platform/core/construction.hpp"

#include "platform/core/game_object.hpp"

namespace prism {

void Construction::End() {
    if (--depth_ > 0) return;
    // Wake the top-most objects made during construction; their subtrees
    // follow. A hook may construct again, so the list is taken aside first,
    // and a spare list (kept from earlier constructions) takes its place.
    std::vector<Ref<GameObject>> pending;
    if (!spare_.empty()) {
        pending.swap(spare_.back());
        spare_.pop_back();
    }
    pending.swap(held_);
    for (auto& ref : pending) {
        GameObject* o = ref.Get();
        if (!o || o->IsDestroying()) continue;
        bool hasPendingAncestor = false;
        for (GameObject* p = o->parent(); p && !hasPendingAncestor; p = p->parent())
            for (auto& other : pending)
                if (other.Get() == p) { hasPendingAncestor = true; break; }
        if (!hasPendingAncestor && o->activeInHierarchy()) o->Activate();
    }
    pending.clear();
    spare_.push_back(std::move(pending));
}

}  // namespace prism
