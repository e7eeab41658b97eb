/*
 * Computes the whole digest in the constructor: it pads a copy of the input to full blocks and
 * feeds them in order to `addBlock`, each continuing from the `m_state` the last one left. `md5`
 * only prints that state, so it can be called repeatedly.
 */
#include "data/MD5.h"

#include "engine/base/Strings.h"

#include <cmath>

namespace {

constexpr std::size_t kBlockSize = 64;
constexpr std::size_t kLengthSize = 8;
constexpr int kSteps = 64;
constexpr int kRotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
// Step i of a round takes word (first + stride x i) mod 16 of the block.
constexpr int kFirstWord[4] = {0, 1, 5, 0};
constexpr int kWordStride[4] = {1, 5, 3, 7};

// Built on the first call and shared afterwards.
const std::array<std::uint32_t, kSteps>& sineTable() {
    static const auto table = [] {
        std::array<std::uint32_t, kSteps> values{};
        for (int step = 0; step < kSteps; ++step)
            values[step] = static_cast<std::uint32_t>(std::abs(std::sin(step + 1.0)) * 0x1p32);
        return values;
    }();
    return table;
}

std::uint32_t mix(int round, std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    switch (round) {
    case 0:
        return (x & y) | (~x & z);
    case 1:
        return (x & z) | (y & ~z);
    case 2:
        return x ^ y ^ z;
    default:
        return y ^ (x | ~z);
    }
}

// The lowest byte comes first: 01 02 03 04 reads as 0x04030201. The unsigned cast stops bytes
// above 0x7f from extending their sign.
std::uint32_t littleEndianWord(std::string_view block, int index) {
    std::uint32_t word = 0;
    for (int byte = 3; byte >= 0; --byte)
        word = word << 8 | static_cast<unsigned char>(block[index * 4 + byte]);
    return word;
}

} // namespace

MD5::MD5(std::string_view bytes) {
    std::string message(bytes);
    message += '\x80';
    // Leaves room for the length: 3 bytes get 52 zeros (3 + 1 + 52 + 8 = 64), while 56 bytes spill
    // into a second block.
    while ((message.size() + kLengthSize) % kBlockSize != 0)
        message += '\0';
    // Counts the input without its padding.
    const std::uint64_t bitLength = std::uint64_t{8} * bytes.size();
    for (std::size_t byte = 0; byte < kLengthSize; ++byte)
        message += static_cast<char>(bitLength >> 8 * byte & 255);

    for (std::size_t offset = 0; offset < message.size(); offset += kBlockSize)
        addBlock(std::string_view(message).substr(offset, kBlockSize));
}

void MD5::addBlock(std::string_view block) {
    auto words = m_state;
    for (int step = 0; step < kSteps; ++step) {
        const auto [a, b, c, d] = words;
        const int round = step / 16;
        // The full `step` serves as well as the step within the round, since 16 strides vanish
        // modulo 16: step 17 takes word (1 + 85) % 16 = 6.
        const std::uint32_t input = littleEndianWord(block, (kFirstWord[round] + kWordStride[round] * step) % 16);
        const std::uint32_t sum = a + mix(round, b, c, d) + input + sineTable()[step];
        const int rotation = kRotations[round][step % 4];
        words = {d, b + (sum << rotation | sum >> (32 - rotation)), b, c};
    }
    for (std::size_t index = 0; index < words.size(); ++index)
        m_state[index] += words[index];
}

std::string MD5::md5() const {
    std::string digits;
    for (const std::uint32_t word : m_state) {
        // Low byte first, so 0x67452301 prints as "01234567".
        for (int shift = 0; shift < 32; shift += 8)
            digits += engine::format("%02x", word >> shift & 255);
    }
    return digits;
}
