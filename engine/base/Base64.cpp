/*
 * Converts between bytes and Base64 text by shifting bits through a small buffer, six per
 * character and eight per byte.
 */
#include "engine/base/Base64.h"

namespace engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

std::string encodeBase64(std::string_view bytes, char pad) {
    std::string text;
    unsigned bits = 0;
    int bitCount = 0;
    for (const unsigned char byte : bytes) {
        bits = bits << 8 | byte;
        for (bitCount += 8; bitCount >= 6; bitCount -= 6)
            text += kAlphabet[bits >> (bitCount - 6) & 63];
    }
    // Left-over bits are filled up with zeros: the single byte 77 gives 19 'T', then its last two
    // bits give 16 'Q', and two pads complete "TQ==".
    if (bitCount > 0)
        text += kAlphabet[bits << (6 - bitCount) & 63];
    text.append((4 - text.size() % 4) % 4, pad);
    return text;
}

std::string decodeBase64(std::string_view text) {
    std::string bytes;
    unsigned bits = 0;
    int bitCount = 0;
    for (const char character : text.substr(0, text.find_first_not_of(kAlphabet))) {
        bits = bits << 6 | static_cast<unsigned>(kAlphabet.find(character));
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>(bits >> bitCount & 255);
        }
    }
    // Fewer than eight left-over bits are dropped.
    return bytes;
}

} // namespace engine
