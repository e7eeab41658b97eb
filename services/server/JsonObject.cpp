/*
 * Collects the members as finished JSON text, which `toText` only has to wrap in braces. Every
 * `add` turns its value into JSON and passes through `addMember`, which quotes the name.
 */
#include "services/server/JsonObject.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

std::string JsonObject::quoted(const std::string& text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // The length is passed along, so a zero byte inside the text does not cut it short.
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return {buffer.GetString(), buffer.GetSize()};
}

JsonObject& JsonObject::add(const std::string& name, int value) {
    return addMember(name, std::to_string(value));
}

JsonObject& JsonObject::add(const std::string& name, const std::string& value) {
    return addMember(name, quoted(value));
}

// The nested object is written out now; members added to it later do not show up here.
JsonObject& JsonObject::add(const std::string& name, const JsonObject& value) {
    return addMember(name, value.toText());
}

JsonObject& JsonObject::addMember(const std::string& name, const std::string& json) {
    // The comma goes before each member but the first: `"a":1`, then `"a":1,"b":2`.
    m_members += (m_members.empty() ? "" : ",") + quoted(name) + ':' + json;
    return *this;
}
