#pragma once

#include <memory>

namespace engine {

template <auto Free>
struct FreeWith {
    template <class T>
    void operator()(T* handle) const {
        Free(handle);
    }
};

/// Owns a C library's handle: `Handle<SDL_Surface, SDL_FreeSurface>`.
template <class T, auto Free>
using Handle = std::unique_ptr<T, FreeWith<Free>>;

} // namespace engine
