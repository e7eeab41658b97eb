/*
 * Wraps a parsed rapidjson tree so that reading it needs no checks at each step. A JsonValue is a
 * pointer into the tree plus the path that led there; a missing value has a null pointer but keeps
 * its path, so lookups can be chained and a complaint can still name the place. Complaints collect
 * in the document, which must outlive its values. Conversions are strict and give nothing on a
 * mismatch.
 */
#include "engine/base/Json.h"

#include "engine/base/Strings.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {
namespace {

// Readers and the writer recurse, so a document of nothing but '[' must not reach them.
constexpr int kMaxDepth = 128;

// Each step down costs one level and the walk stops below zero, so its own recursion is bounded
// however deep the document is.
bool nestsDeeperThan(const rapidjson::Value& value, int levels) {
    if (levels < 0)
        return true;
    if (value.IsArray())
        return std::any_of(value.Begin(), value.End(), [&](auto& item) { return nestsDeeperThan(item, levels - 1); });
    if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            if (nestsDeeperThan(member.value, levels - 1))
                return true;
        }
    }
    return false;
}

std::string textOf(const rapidjson::Value& value) {
    // The length is passed along because a JSON string may contain a NUL character.
    return {value.GetString(), value.GetStringLength()};
}

std::optional<std::int64_t> wholeNumber(const rapidjson::Value& value) {
    if (value.IsInt64())
        return value.GetInt64();
    // Accepts whole numbers written as fractions or with an exponent, such as 5.0 or 1e3, and
    // refuses 2.5. Below 2^53 a double holds each whole number exactly; beyond that the text may
    // have been rounded.
    if (value.IsDouble() && std::abs(value.GetDouble()) < 0x1p53 && std::trunc(value.GetDouble()) == value.GetDouble())
        return static_cast<std::int64_t>(value.GetDouble());
    return std::nullopt;
}

// Converts only between matching kinds: the string "5" is no number, and 1 is no bool.
template <class T>
std::optional<T> convert(const rapidjson::Value& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (value.IsBool())
            return value.GetBool();
    } else if constexpr (std::is_integral_v<T>) {
        const auto number = wholeNumber(value);
        // The cast must give the same number back: 3000000000 does not fit an int and is refused
        // instead of wrapping round.
        if (number && static_cast<T>(*number) == *number)
            return static_cast<T>(*number);
    } else if constexpr (std::is_floating_point_v<T>) {
        // A number such as 1e39 is valid as a double but would overflow a float, so it is refused.
        if (value.IsNumber() && std::abs(value.GetDouble()) <= std::numeric_limits<T>::max())
            return static_cast<T>(value.GetDouble());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.IsString())
            return textOf(value);
    } else if (value.IsArray()) {
        T list;
        // One item of the wrong kind refuses the whole list, while an empty array gives an empty
        // list.
        for (const auto& item : value.GetArray()) {
            auto converted = convert<typename T::value_type>(item);
            if (!converted)
                return std::nullopt;
            list.push_back(std::move(*converted));
        }
        return list;
    }
    return std::nullopt;
}

// "shop" and "price" give "shop.price"; a member of the root has no dot before it.
std::string memberPath(const std::string& parent, std::string_view name) {
    return parent + (parent.empty() ? "" : ".") + std::string(name);
}

} // namespace

// False for a missing value: absent and null are different things.
bool JsonValue::isNull() const {
    return m_value && m_value->IsNull();
}

bool JsonValue::isObject() const {
    return m_value && m_value->IsObject();
}

bool JsonValue::isArray() const {
    return m_value && m_value->IsArray();
}

int JsonValue::size() const {
    return isArray() ? static_cast<int>(m_value->Size()) : 0;
}

// On anything but an object, or for an unknown name, the result is a missing value with its path.
// If a name occurs twice the first one is found, although `members` lists both.
JsonValue JsonValue::operator[](std::string_view name) const {
    const rapidjson::Value* found = nullptr;
    if (isObject()) {
        for (const auto& member : m_value->GetObject()) {
            if (name == std::string_view(member.name.GetString(), member.name.GetStringLength())) {
                found = &member.value;
                break;
            }
        }
    }
    return {*m_document, found, memberPath(m_path, name)};
}

// An index outside the array, negative ones included, gives a missing value whose path still shows
// it, as in `list[7]`.
JsonValue JsonValue::operator[](int index) const {
    const bool inside = index >= 0 && index < size();
    return {*m_document, inside ? m_value->Begin() + index : nullptr, m_path + '[' + std::to_string(index) + ']'};
}

std::vector<JsonValue> JsonValue::items() const {
    std::vector<JsonValue> result;
    for (int index = 0; index < size(); ++index)
        result.push_back((*this)[index]);
    return result;
}

std::vector<std::pair<std::string, JsonValue>> JsonValue::members() const {
    std::vector<std::pair<std::string, JsonValue>> result;
    if (isObject()) {
        for (const auto& member : m_value->GetObject()) {
            const std::string name = textOf(member.name);
            result.emplace_back(name, JsonValue(*m_document, &member.value, memberPath(m_path, name)));
        }
    }
    return result;
}

template <class T>
std::optional<T> JsonValue::as() const {
    return m_value ? convert<T>(*m_value) : std::nullopt;
}

// The template's body is visible only here, so these are the types a caller can ask for; another
// one needs its own line or it will not link.
template std::optional<bool> JsonValue::as() const;
template std::optional<int> JsonValue::as() const;
template std::optional<std::int64_t> JsonValue::as() const;
template std::optional<float> JsonValue::as() const;
template std::optional<double> JsonValue::as() const;
template std::optional<std::string> JsonValue::as() const;
template std::optional<std::vector<int>> JsonValue::as() const;
template std::optional<std::vector<float>> JsonValue::as() const;
template std::optional<std::vector<std::string>> JsonValue::as() const;

// Anything but an array adds a problem and yields no items, so a caller's loop simply does
// nothing.
std::vector<JsonValue> JsonValue::requireItems() const {
    requireArray();
    return items();
}

bool JsonValue::requireArray() const {
    if (!isArray())
        reject(exists() ? "must be an array" : "is missing");
    return isArray();
}

// Both bounds are allowed values. The largest int as `high` changes the wording, not the check.
bool JsonValue::checkRange(double number, int low, int high) const {
    if (number >= low && number <= high)
        return true;
    const bool unbounded = high == std::numeric_limits<int>::max();
    reject(unbounded ? format("must be at least %d", low) : format("must be %d to %d", low, high));
    return false;
}

// Only records the problem; the caller goes on reading, so one pass can gather several.
void JsonValue::reject(const std::string& reason) const {
    m_document->m_problems.push_back((m_path.empty() ? "the document" : m_path) + ' ' + reason);
}

std::string JsonValue::toText() const {
    if (!m_value)
        return {};
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    m_value->Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

JsonDocument::JsonDocument(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // The mark is no part of JSON and would fail the parse. Error offsets count from the byte
    // after it.
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark)
        text.remove_prefix(byteOrderMark.size());

    auto document = std::make_unique<rapidjson::Document>();
    // The iterative parser does not recurse, so deep nesting cannot exhaust the stack before the
    // depth is checked.
    document->Parse<rapidjson::kParseIterativeFlag>(std::string(text).c_str());
    if (document->HasParseError())
        m_problems.push_back(format("not JSON at byte %zu: %s", document->GetErrorOffset(),
                                    rapidjson::GetParseError_En(document->GetParseError())));
    else if (nestsDeeperThan(*document, kMaxDepth))
        m_problems.emplace_back("the document is nested too deeply");
    else
        m_root = std::move(document);
}

JsonDocument::~JsonDocument() = default;

// Drops the tree and any earlier problems. Values taken from the document before point into the
// freed tree and must not be used any more.
void JsonDocument::refuse(std::string reason) {
    m_root.reset();
    m_problems = {std::move(reason)};
}

// After a failed parse the root is a missing value, so readers find nothing instead of crashing.
JsonValue JsonDocument::root() const {
    return {*this, m_root.get(), {}};
}

} // namespace engine
