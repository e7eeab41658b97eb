/*
 * Pins the text encodings and the digest to known values. Base64 comes in two forms that share an
 * alphabet, one padded with '=' and one with '_', and both decoders are held to the same results,
 * even on malformed text.
 */
#include "data/Base64.h"
#include "data/MD5.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::string_literals;

TEST(Base64, BothFormsRoundTripAndDifferOnlyInPadding) {
    // The s suffix keeps the leading zero byte, where a plain literal would end at once.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"abcd", "YWJjZA=="},
        {"foobar", "Zm9vYmFy"},
        {"\0\xfb\xff\xfe"s, "APv//g=="},
        {"\xfb\xef\xbe", "++++"},
    };
    // Copies each pair, because the padding in text is rewritten for the second form.
    for (auto [bytes, text] : cases) {
        EXPECT_EQ(base64_encode(bytes), text);
        EXPECT_EQ(base64_decode(text), bytes);
        std::replace(text.begin(), text.end(), '=', '_');
        EXPECT_EQ(SaveData(bytes), text);
        EXPECT_EQ(ParseData(text), bytes);
    }
}

TEST(Base64, DecodingStopsAtTheFirstForeignCharacter) {
    // A lone last character carries only 6 bits and yields no byte, while missing padding does no
    // harm: seven characters give five bytes.
    const std::pair<std::string, std::string> cases[] = {
        {"YWJj*ZA", "abc"}, {"YWJjZA==YWJj", "abcd"}, {"YWJjZA__YWJj", "abcd"},
        {"YWJjZ", "abc"},   {"YWJjZGU", "abcde"},     {"YWJj\xc3YWJj", "abc"},
        {" YWJj", ""},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(base64_decode(text), bytes) << text;
        EXPECT_EQ(ParseData(text), bytes) << text;
    }
}

TEST(MD5, MatchesTheRfc1321SuiteAndThePaddingBoundaries) {
    // MD5 adds one marker byte and an 8-byte length: 55 + 9 fills one 64-byte block exactly, 56
    // spills into a second.
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, '\xff'), "fd696aa639acaba9ce0e0964028fbe81"},
        {std::string(56, '\xff'), "74444b7e7b01632f3277365c8ca35ec2"},
        {std::string(64, '\xff'), "aabd2b2a451504e119a243d8e775fdad"},
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(MD5(text).md5(), digest) << text;
}
