#pragma once
// The browser's localStorage as the place of a DocumentStore: the whole
// store under one name of the page's origin, so every change lands whole.
#include <string>

#include "platform/store/document_store.hpp"

namespace prism {

class LocalStorage final : public DocumentStorage {
public:
    static constexpr const char* DEFAULT_NAME = "prismrun.store";

    explicit LocalStorage(std::string name = DEFAULT_NAME) : name_(std::move(name)) {}

    std::optional<std::string> Load() override;
    void Save(const std::string& text) override;
    // Under the name with ".damaged" appended.
    void SaveAside(const std::string& text) override;

private:
    std::string name_;
};

}  // namespace prism
