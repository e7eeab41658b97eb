#pragma once

#include <string>

namespace engine {
class Node;
class Texture2D;
} // namespace engine

/// Small helpers that screens of every kind share: the number text, the pop-in of a popup's panel, the endless squash
/// of a panel that asks for attention, and the click of a button.
class Util {
public:
    Util() = delete;

    /// The decimal text, with a leading minus for a negative number.
    [[nodiscard]] static std::string toStirng(int n);

    /// Hidden at half size for 0.1 s, then overshoots and settles at full size: 0.5 s in all. It leaves the node's
    /// other actions running, so a caller that replays it on a reused panel stops them first.
    static void popView(engine::Node* node);
    /// Squashes the node between x `a`, y `b` and x `b`, y `a` forever, `duration` seconds each way. Null does nothing.
    static void jellyAction(engine::Node* node, float duration, float a, float b);
    static void playSoundButtonPress();
    /// Has the renderer copy a picture just read ahead, one a frame, before the frame that first shows it. Null, or
    /// no renderer, does nothing.
    static void copyAhead(engine::Texture2D* picture);
    /// Has the worker decode the pictures of the sprite sheet `plist` that are not cached yet, each handed to `read`
    /// (when given) as it arrives, for a screen about to show them.
    static void readSheetAhead(const std::string& plist, void (*read)(engine::Texture2D*) = nullptr);
};
