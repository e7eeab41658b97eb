/*
 * Converts an XML property list into JSON text and wraps that in a JsonDocument. writeValue and
 * writeDictionary call each other down the element tree and send what they find to one streaming
 * writer, in document order. A false from any depth passes straight up to readPropertyList, which
 * then drops the half-written text.
 */
#include "engine/media/PropertyList.h"

#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <tinyxml2.h>

namespace engine {
namespace {

using tinyxml2::XMLElement;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

const char* textOf(const XMLElement& element) {
    // GetText is null for an element without text, and the writer needs a real string.
    return element.GetText() ? element.GetText() : "";
}

bool writeValue(const XMLElement& element, Writer& out);

bool writeDictionary(const XMLElement& dictionary, Writer& out) {
    out.StartObject();
    for (const XMLElement* key = dictionary.FirstChildElement(); key;) {
        const XMLElement* value = key->NextSiblingElement();
        // Children must alternate between key and value, so a stray element or a last key without
        // a value fails the whole list.
        if (std::string_view(key->Name()) != "key" || !value || !out.Key(textOf(*key)) || !writeValue(*value, out))
            return false;
        key = value->NextSiblingElement();
    }
    return out.EndObject();
}

bool writeValue(const XMLElement& element, Writer& out) {
    const std::string_view kind = element.Name();
    if (kind == "dict")
        return writeDictionary(element, out);
    if (kind == "true" || kind == "false")
        return out.Bool(kind == "true");
    if (kind == "integer" || kind == "real") {
        // Integers go through double too: 5 is written as 5.0, and whole numbers stay exact up to
        // 2^53.
        const auto number = parseNumber<double>(trim(textOf(element)));
        return number && out.Double(*number);
    }
    // Other kinds, such as string or date, become JSON strings holding their text.
    if (kind != "array")
        return out.String(textOf(element));

    out.StartArray();
    for (const XMLElement* item = element.FirstChildElement(); item; item = item->NextSiblingElement()) {
        if (!writeValue(*item, out))
            return false;
    }
    return out.EndArray();
}

} // namespace

JsonDocument readPropertyList(const std::string& name) {
    const std::string text = FileUtils::getInstance()->getStringFromFile(name);
    tinyxml2::XMLDocument xml;
    const XMLElement* plist =
        xml.Parse(text.c_str()) == tinyxml2::XML_SUCCESS ? xml.FirstChildElement("plist") : nullptr;
    const XMLElement* top = plist ? plist->FirstChildElement() : nullptr;

    rapidjson::StringBuffer json;
    Writer writer(json);
    return JsonDocument(top && writeValue(*top, writer) ? json.GetString() : "");
}

} // namespace engine
