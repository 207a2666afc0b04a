#pragma once
// Base of everything that lives in a scene (objects and components), and the
// weak handle `Ref<T>` that reads null once its target has been destroyed.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/object_slab.hpp"

namespace prism {

// Thrown when code dereferences a Ref whose target is gone (or was never set).
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Object;

// Shared by an object and every Ref to it; cleared when the object dies.
struct ObjectLife {
    Object* target = nullptr;
};

class Object {
public:
    Object() : life_(std::allocate_shared<ObjectLife>(SlabAllocator<ObjectLife>(), ObjectLife{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->target = nullptr; }

    // Objects and components live in the object slab (see ObjectSlab).
    static void* operator new(std::size_t bytes) { return ObjectSlab::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { ObjectSlab::Free(block, bytes); }

    // True once Destroy was asked for (the object lives until the end of the frame).
    bool IsDestroying() const { return destroying_; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

protected:
    friend class Engine;
    friend class GameObject;
    bool destroying_ = false;

private:
    std::shared_ptr<ObjectLife> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life_(target ? target->Life() : nullptr), raw_(target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The target, or null once it has been destroyed.
    T* Get() const { return life_ && life_->target ? raw_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Require(); }
    T& operator*() const { return Require(); }
    T& Require() const {
        T* t = Get();
        if (!t) throw NullReferenceError("reference to a destroyed or missing object");
        return *t;
    }
    void Reset() { life_.reset(); raw_ = nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    std::shared_ptr<ObjectLife> life_;
    T* raw_ = nullptr;
};

}  // namespace prism
