#pragma once

#include <string>

/// What of a server's answer may go to the log: its first 200 bytes, control bytes shown as '?', and its length
/// when there is more. A broken or hostile server must not flood the log, nor write lines of its own into it.
[[nodiscard]] std::string answerExcerpt(const std::string& answer);
