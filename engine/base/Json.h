#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class JsonDocument;

/// A checked view of one place in a JSON document; the place may be missing. Nothing here can assert or crash,
/// whatever the document holds, so every file, stored record and server answer is read through it.
///
/// `T` is bool, int, std::int64_t, float, double, std::string or a std::vector of int, float or std::string.
/// Integers accept any whole number in range (3 and 3.0); floats accept any number in range.
class JsonValue {
public:
    [[nodiscard]] bool exists() const { return m_value != nullptr; }
    /// Present, with the value null.
    [[nodiscard]] bool isNull() const;
    [[nodiscard]] bool isObject() const;
    [[nodiscard]] bool isArray() const;
    /// The length of an array; 0 for anything else.
    [[nodiscard]] int size() const;

    JsonValue operator[](std::string_view name) const;
    JsonValue operator[](int index) const;
    /// The entries of an array, or none.
    [[nodiscard]] std::vector<JsonValue> items() const;
    /// The members of an object in document order, or none.
    [[nodiscard]] std::vector<std::pair<std::string, JsonValue>> members() const;

    /// None when missing or of another type. Reports nothing.
    template <class T>
    [[nodiscard]] std::optional<T> as() const;

    /// A value that must be there: otherwise the document gets a problem and `fallback` is returned.
    template <class T>
    T require(T fallback = {}) const {
        std::optional<T> value = as<T>();
        if (!value)
            reject(exists() ? "has the wrong type" : "is missing");
        return value ? std::move(*value) : std::move(fallback);
    }

    /// A value that may be left out; only a wrong type is a problem.
    template <class T>
    T valueOr(T fallback) const {
        return exists() ? require<T>(std::move(fallback)) : fallback;
    }

    /// A number that must be there and within the bounds. A refused one reads as `low`, so it is safe as a count or an
    /// index while the rest of the document is checked.
    template <class Number = int>
    Number requireInRange(int low, int high = std::numeric_limits<int>::max()) const {
        const Number number = require<Number>(static_cast<Number>(low));
        return checkRange(number, low, high) ? number : static_cast<Number>(low);
    }

    /// `items` of an array that must be there.
    std::vector<JsonValue> requireItems() const;
    /// Whether this is an array, with a problem recorded when it is not. Unlike `items` it copies nothing, however
    /// long the array.
    bool requireArray() const;

    /// Records a problem found by the caller's own rules, such as "must be 1 to 15".
    void reject(const std::string& reason) const;

    /// Where this is, such as "items[2].price".
    [[nodiscard]] const std::string& path() const { return m_path; }
    /// Compact JSON text; empty when missing.
    [[nodiscard]] std::string toText() const;

private:
    friend class JsonDocument;
    JsonValue(const JsonDocument& document, const rapidjson::Value* value, std::string path)
        : m_document(&document), m_value(value), m_path(std::move(path)) {}

    bool checkRange(double number, int low, int high) const;

    const JsonDocument* m_document;
    const rapidjson::Value* m_value;
    std::string m_path;
};

/// Parsed JSON text and the problems found while reading it. A loader reads everything into a temporary, then asks
/// `isValid` once and either logs its line or keeps the result. Must outlive its `JsonValue`s.
class JsonDocument {
public:
    explicit JsonDocument(std::string_view text);
    ~JsonDocument();

    /// Whether the text was JSON at all.
    [[nodiscard]] bool isParsed() const { return m_root != nullptr; }
    /// Parsed, and nothing read so far was missing, mistyped or rejected.
    [[nodiscard]] bool isValid() const { return m_problems.empty(); }
    /// They name places, never values, so they are safe to log.
    [[nodiscard]] const std::vector<std::string>& problems() const { return m_problems; }

    [[nodiscard]] JsonValue root() const;
    JsonValue operator[](std::string_view name) const { return root()[name]; }

protected:
    /// For text that was refused unread: drops what was parsed, and `reason` becomes the only problem.
    void refuse(std::string reason);

private:
    friend class JsonValue;

    std::unique_ptr<rapidjson::Document> m_root;
    mutable std::vector<std::string> m_problems;
};

} // namespace engine
