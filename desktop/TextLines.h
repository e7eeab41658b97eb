#pragma once

#include <string>
#include <vector>

struct TextLine {
    /// Counted from 1.
    int number;
    std::string text;
};

/// The trimmed lines of a hand-written file, without the empty ones and those that begin with '#'.
std::vector<TextLine> meaningfulLines(const std::string& content);
