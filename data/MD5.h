#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// The RFC 1321 digest, which the server's request tokens and the player id are made of. Not fit to protect secrets.
class MD5 {
public:
    explicit MD5(std::string_view bytes);

    /// 32 lowercase hexadecimal digits.
    [[nodiscard]] std::string md5() const;

private:
    void addBlock(std::string_view block);

    std::array<std::uint32_t, 4> m_state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
};
