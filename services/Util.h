#pragma once

#include <string>

/// Small helpers that screens of every kind share. The popups' pop-in, jelly and click sound join it with the
/// popups that play them.
class Util {
public:
    Util() = delete;

    /// The decimal text, with a leading minus for a negative number.
    [[nodiscard]] static std::string toStirng(int n);
};
