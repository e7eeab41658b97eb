/*
 * Cuts a server's answer down to one bounded line of printable text for the log.
 */
#include "services/server/AnswerExcerpt.h"

#include "engine/base/Strings.h"

#include <algorithm>

namespace {
constexpr size_t kMaxLoggedBytes = 200;
}

std::string answerExcerpt(const std::string& answer) {
    std::string excerpt = answer.substr(0, kMaxLoggedBytes);
    // Where `char` is signed, UTF-8 bytes are negative; without `byte >= 0` they would pass as
    // smaller than a blank and be replaced.
    std::replace_if(
        excerpt.begin(), excerpt.end(), [](char byte) { return (byte >= 0 && byte < ' ') || byte == 0x7f; }, '?');
    if (answer.size() > kMaxLoggedBytes)
        excerpt += engine::format("... (%zu bytes)", answer.size());
    return excerpt;
}
