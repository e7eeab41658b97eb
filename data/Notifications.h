#pragma once

// The names of the notifications that cross folders. Post and observe them through these constants, so that a
// misspelt name fails to compile instead of reaching nobody.

/// The store reports a payment; the object is the product id as a `BoxedString`.
inline constexpr const char* kBuySuccessMsg = "BuySuccessMsg";
/// A redeem code was accepted; the object is the diamond pack number as a `BoxedString`.
inline constexpr const char* kExchangeSuccessMsg = "ExchangeSuccessMsg";
/// The application went to the background.
inline constexpr const char* EnterBackgroundNotification = "EnterBackgroundNotification";
/// Yellow or blue coins changed.
inline constexpr const char* kCoinsChangedNotification = "BLUE_YELLOW_MONEY_CHANGE_NOTIFICATION";
/// A purchase turned the advertisements off; the heads-up display hides its button.
inline constexpr const char* kAdsRemovedMsg = "AdsRemovedMsg";
/// A diamond price could not be paid; the shop opens on its diamonds page.
inline constexpr const char* kOpenDiamondsPageMsg = "OpenDiamondsPageMsg";
/// Posted when a counted popup opens and closes, so the screens beneath can stop and resume their own touch handling.
inline constexpr const char* kBaseViewShownNotification = "BaseViewShownNotification";
inline constexpr const char* kBaseViewClosedNotification = "BaseViewClosedNotification";
/// A gate level was unlocked; the world map drops its lock mark.
inline constexpr const char* kLevelUnlockedNotification = "LevelUnlockedNotification";
/// The world map built one more chunk; once more when it is complete, so a map of n chunks posts n + 1 times.
inline constexpr const char* kCreateMenuSceneMapNotification = "CreateMenuSceneMapNotification";
/// The coin top-up paid what a skill upgrade lacked; hero growth completes the upgrade.
inline constexpr const char* kDidBuyNeedCoinSuccessNotification = "DidBuyNeedCoinSuccessNotification";
/// A reward card closed (no object) or the prize-claim form did (an object); the lottery goes on.
inline constexpr const char* kDidRemoveLotteryViewNotification = "DidRemoveLotteryViewNotification";
/// Keys were bought elsewhere; the lottery shows them. Nothing posts it: the purchase sets `m_hammersDone`.
inline constexpr const char* kBuyKeysSuccessNotification = "BuyKeysSuccessNotification";
/// A popup of the zorvel tree's screen opened or closed; the screen beneath holds its own touches and keys meanwhile.
inline constexpr const char* kLayerUponTreeViewOpenNotification = "LayerUponTreeViewOpen111";
inline constexpr const char* kLayerUponTreeViewCloseNotification = "LayerUponTreeViewClose111";
