#pragma once
// Multicast events with the semantics game code relies on: a handler added
// twice runs twice, removing takes away one registration (the latest), removing
// an absent handler is harmless, and handlers may add or remove handlers while
// the event is being raised (removed ones are skipped, added ones wait for the
// next raise).
#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <utility>

#include "platform/core/object_slab.hpp"

namespace prism {

// Identity of a handler: the target object and, for member functions, the
// bytes of the member pointer. Lambdas are identified by a caller-chosen key.
struct HandlerKey {
    const void* target = nullptr;
    std::array<unsigned char, 32> method{};
    bool operator==(const HandlerKey&) const = default;

    template <class C, class M>
    static HandlerKey Member(const C* target, M method) {
        static_assert(sizeof(M) <= 32);
        HandlerKey key;
        key.target = target;
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }
    static HandlerKey Of(const void* target) {
        HandlerKey key;
        key.target = target;
        return key;
    }
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Called through the key's copy of the member pointer: subscribers come
    // and go with pooled objects during play, and this way they allocate
    // nothing (the entries live in the object slab).
    template <class C>
    void Add(C* target, void (C::*method)(Args...)) {
        entries_.push_back({HandlerKey::Member(target, method), Handler(), &CallMember<C>, true});
    }
    template <class C>
    void Remove(C* target, void (C::*method)(Args...)) {
        Remove(HandlerKey::Member(target, method));
    }
    // A lambda handler; `key` (often the subscriber's `this`) is what Remove takes.
    void Add(const void* key, Handler handler) { Add(HandlerKey::Of(key), std::move(handler)); }
    void Remove(const void* key) { Remove(HandlerKey::Of(key)); }

    void Add(HandlerKey key, Handler handler) { entries_.push_back({key, std::move(handler), nullptr, true}); }
    void Remove(const HandlerKey& key) {
        for (std::size_t i = entries_.size(); i-- > 0;) {
            if (entries_[i].alive && entries_[i].key == key) {
                entries_[i].alive = false;
                ++dead_;
                break;
            }
        }
        Compact();
    }

    bool HasSubscribers() const { return entries_.size() > dead_; }
    std::size_t Count() const { return entries_.size() - dead_; }
    void Clear() {
        for (auto& e : entries_) e.alive = false;
        dead_ = entries_.size();
        Compact();
    }

    void Raise(Args... args) {
        ++raising_;
        struct Done {
            Event* e;
            ~Done() { --e->raising_; e->Compact(); }
        } done{this};
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].alive) continue;
            // A deque keeps this reference valid if the handler adds handlers.
            const Entry& e = entries_[i];
            if (e.member) e.member(e.key, args...);
            else e.handler(args...);
        }
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        HandlerKey key;
        Handler handler;  // a lambda's
        void (*member)(const HandlerKey& key, Args... args);  // a member function's
        bool alive;
    };
    template <class C>
    static void CallMember(const HandlerKey& key, Args... args) {
        void (C::*method)(Args...);
        std::memcpy(&method, key.method.data(), sizeof(method));
        (static_cast<C*>(const_cast<void*>(key.target))->*method)(args...);
    }
    void Compact() {
        if (raising_ > 0 || dead_ == 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
        dead_ = 0;
    }
    std::deque<Entry, SlabAllocator<Entry>> entries_;
    std::size_t dead_ = 0;
    int raising_ = 0;
};

}  // namespace prism
