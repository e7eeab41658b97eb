#pragma once

#include <string>

/// Lets the store's notifications reach `GlobalData::iosPaySuccessed` and `iosExchangeSuccessed`. The launch calls it
/// right after the record is loaded, before any host report is handed on.
void observeStoreNotifications();

/// Sells one of the four items that cost diamonds in editions 1 to 3. False when the item is not paid that way;
/// true otherwise, whether or not the player could afford it. `arg` is as for `GlobalData::SDKBuy`.
bool isSpecialBuy(const std::string& itemKey, int arg);

/// Toasts the diamonds gained since the held value was `heldBefore`, if any.
void ShowGetDiamond(int heldBefore);
