#pragma once

#include <string>

/// The static methods of the host activity, under their Java names. The type says what each takes and returns.
namespace host {

template <class Signature>
struct Method {
    const char* name;
};

using Text = const std::string&;

inline constexpr Method<void()> showInterstitialM{"showInterstitialM"};
inline constexpr Method<void()> showInterstitialR{"showInterstitialR"};
inline constexpr Method<void()> showInterstitialP{"showInterstitialP"};
inline constexpr Method<void()> showBanner{"showBanner"};
inline constexpr Method<void()> hideBanner{"hideBanner"};
inline constexpr Method<void()> showRewardedVideo{"showRewardedVideo"};
inline constexpr Method<void()> LoadInterstitialAd{"LoadInterstitialAd"};

/// The store purchases of diamond packs 1 to 5.
inline constexpr Method<void()> buyDiamondPack[] = {{"buyD6"}, {"buyD12"}, {"buyD30"}, {"buyD68"}, {"buyD128"}};
inline constexpr Method<void()> ShowVerify{"ShowVerify"};

inline constexpr Method<void(int level)> FBLevelFinish{"FBLevelFinish"};
inline constexpr Method<void()> FBStartAPP{"FBStartAPP"};
inline constexpr Method<void(Text eventId, Text value)> ExtrasEvents{"ExtrasEvents"};

inline constexpr Method<std::string()> GetChannelID{"GetChannelID"};
inline constexpr Method<void(Text message, Text picturePath)> SendMsgToTimeLine{"SendMsgToTimeLine"};
inline constexpr Method<void()> ShowMoreGame{"ShowMoreGame"};
inline constexpr Method<void()> ShowHelpGame{"ShowHelpGame"};
inline constexpr Method<void()> ShowAboutGame{"ShowAboutGame"};
inline constexpr Method<void()> ShowExit{"ShowExit"};
inline constexpr Method<void(int minutes)> AddPowerFullNotification{"AddPowerFullNotification"};
inline constexpr Method<void(Text url)> downLoadNewVersion{"downLoadNewVersion"};

} // namespace host
