#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The ranges that stored counters load within. Later code indexes tables and runs loops with these counters, so a
// damaged or edited store must not hand it a value the game itself never writes.

/// Both ends included, in real values. A "%d" in the key stands for each numbered entry of that kind.
struct StoredRange {
    std::string_view key;
    int low = 0;
    int high = 0;
    /// Stored as its real value minus `kCounterBias`.
    bool held = false;
};

/// The row of `key`; null for a key that holds no counter. The colour slots and the selected skills hold ids, which
/// `GlobalData` checks against their hero.
[[nodiscard]] const StoredRange* findStoredRange(std::string_view key);

/// A safe counter in the form it is stored, moved into its range. A value that had to move is logged with its key
/// and stored back.
[[nodiscard]] int loadSafeCounter(const std::string& key, int fallback);
/// The same for a plain integer entry; one that is no number at all loads as `fallback`.
[[nodiscard]] int loadPlainCounter(const std::string& key, int fallback);
