#pragma once

#include "engine/base/Singleton.h"

/// Coins and diamonds that a screen has taken out of the wallet in memory to count them back in for show, in real
/// units. They are the player's all the while: every store of the wallet and every player sync adds them, so neither
/// a write by someone else nor an end of the process can lose them.
struct WalletOnShow {
    int yellow = 0;
    int blue = 0;
    int diamonds = 0;

    static WalletOnShow& get() { return *engine::Singleton<WalletOnShow>::get(); }
};
