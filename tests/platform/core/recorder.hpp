/*
 * Shared test support that turns lifecycle calls into strings such as "a.OnDestroy", so that a
 * test can check which hooks ran and how often.
 */
#pragma once
// A component that writes every lifecycle hook it receives to a shared list.
#include <string>
#include <vector>

#include "platform/core/engine.hpp"

namespace prism::test {

struct Recorder : Component {
    // Borrowed, not owned: the list must outlive the component, whose OnDestroy still writes to
    // it.
    std::vector<std::string>* log;
    std::string id;
    Recorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void Note(const char* hook) { log->push_back(id + "." + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

inline int CountOf(const std::vector<std::string>& log, const std::string& entry) {
    int n = 0;
    // The comparison adds 0 or 1, and only whole entries match.
    for (auto& e : log) n += e == entry;
    return n;
}

}  // namespace prism::test
