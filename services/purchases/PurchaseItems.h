#pragma once

#include <string>

class GlobalData;

/// Something an offer sells, other than a diamond pack. It says nothing of how the item is paid for.
struct PurchaseItem {
    /// The item's row in "LocalPackConfig".
    const char* key;
    void (*grant)(GlobalData& data, int skill);
    /// For an item that raises a skill: the skill its offer has chosen.
    int (*chosenSkill)() = nullptr;
    /// For an item that costs diamonds in editions 1 to 3.
    int (*diamondPrice)(int skill) = nullptr;

    /// Null when there is none.
    static const PurchaseItem* withKey(const std::string& key);
    static const PurchaseItem* withProductId(const std::string& productId);
};
