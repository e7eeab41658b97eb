#pragma once

#include <string>

/// Builds the compact JSON text of a request: one object, its members in the order they were added.
class JsonObject {
public:
    JsonObject& add(const std::string& name, int value);
    JsonObject& add(const std::string& name, const std::string& value);
    JsonObject& add(const std::string& name, const JsonObject& value);

    [[nodiscard]] std::string toText() const { return '{' + m_members + '}'; }

    /// A JSON string of the text, with its quotes, for bodies that are built from a fixed pattern.
    [[nodiscard]] static std::string quoted(const std::string& text);

private:
    JsonObject& addMember(const std::string& name, const std::string& json);

    std::string m_members;
};
