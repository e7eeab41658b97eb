#pragma once

#include <string>

/// Sets the pack contents and the prices of edition `game_version`.
void InitCommonData();

/// Sells one of the four items that cost diamonds in editions 1 to 3. False when the item is not paid that way;
/// true otherwise, whether or not the player could afford it. `arg` is as for `GlobalData::SDKBuy`.
bool isSpecialBuy(const std::string& itemKey, int arg);

/// Toasts the diamonds gained since the held value was `heldBefore`, if any.
void ShowGetDiamond(int heldBefore);
