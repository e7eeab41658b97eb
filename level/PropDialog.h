#pragma once

#include "engine/base/Log.h"

/// Stand-in for the buy-a-prop dialog until the dialogs are built: it remembers which prop it was asked to offer and
/// logs that it opened. It sells nothing; a purchase is a "BUYPROPSUCCESSEDINGAMENOTIFICATION" posted with the prop's
/// index, as the real dialog will post it.
class PropDialog {
public:
    /// The prop to offer: 0 shield, 1 bomb, 2 pick.
    void showDialog(int prop) {
        mShowing = true;
        mOffered = prop;
        engine::log("PropDialog show prop %d", prop);
    }
    void hideDialog() { mShowing = false; }
    [[nodiscard]] bool isShowing() const { return mShowing; }
    /// -1 until it was shown.
    [[nodiscard]] int offered() const { return mOffered; }

private:
    bool mShowing = false;
    int mOffered = -1;
};
