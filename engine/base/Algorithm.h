#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace engine {

/// Durations closer than this count as equal, so six steps of 1/60 s complete 0.1 s despite rounding.
constexpr double kTimeTolerance = 1e-4;

/// Exact at both ends: `progress` 1 gives `to` bit for bit.
template <class T>
constexpr T lerp(const T& from, const T& to, float progress) {
    return from * (1.0f - progress) + to * progress;
}

/// Removes the matching items. They are destroyed only once `items` is whole again, because destroying a callback
/// can destroy an object whose destructor comes back to the same list.
template <class T, class Predicate>
void eraseIf(std::vector<T>& items, Predicate matches) {
    auto kept = std::find_if(items.begin(), items.end(), matches);
    std::vector<T> removed;
    for (auto item = kept; item != items.end(); ++item) {
        if (item == kept || matches(*item))
            removed.push_back(std::move(*item));
        else
            *kept++ = std::move(*item);
    }
    items.erase(kept, items.end());
}

} // namespace engine
