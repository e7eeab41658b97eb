#pragma once

#include <string>

/// What the host tells the game, under the names of the Java natives. Safe on any thread: each takes effect on the
/// main thread, in the order of the calls. A flag is set only when it equals 1.
namespace HostCallbacks {

// Facts about the device and the channel. Those reported before the launch are known to the start-up screen.
void GetVersionCallback(std::string version);
void GetMacAddressCallback(std::string address);
void GetOperatorCallback(std::string number);
void GetScreenShotsFilePath(std::string path);
/// Despite the name, a set flag turns sound and music on.
void CloseAllSoundCallback(int flag);
void IsMoreBtnShow(int flag);
void IsAboutBtnShow(int flag);
void IsGiftPkgShow(int flag);
void IsSellMallShow(int flag);
void HaveEnoughMemoryForMap(int flag);

// Results that earn the player something. Those reported before the launch wait for it.
void ShareSuccessed(int shareType);
void buyDiamondCallBack(int paidFlag, int pack);
/// `result` "0" means paid.
void BuyResultCallback(std::string productId, std::string result);
void VerifyResultCallback(int diamonds, int keys);
void videoRewardCallback(int finishedFlag);

} // namespace HostCallbacks
