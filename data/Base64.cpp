/*
 * Forwards two Base64 forms to the engine; only encoding differs, since decoding stops at '_' as
 * at any character outside the alphabet.
 */
#include "data/Base64.h"

#include "engine/base/Base64.h"

std::string base64_encode(std::string_view bytes) {
    return engine::encodeBase64(bytes);
}

std::string base64_decode(std::string_view text) {
    return engine::decodeBase64(text);
}

std::string SaveData(std::string_view bytes) {
    return engine::encodeBase64(bytes, '_');
}

std::string ParseData(std::string_view text) {
    return engine::decodeBase64(text);
}
