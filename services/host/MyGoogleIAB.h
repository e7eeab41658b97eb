#pragma once

#include "services/host/HostBridge.h"

/// The host's store and its start and level events. A store purchase is answered by `buyDiamondCallBack`.
class MyGoogleIAB {
public:
    static void buyDiamond6() { HostBridge::call(host::buyDiamondPack[0]); }
    static void buyDiamond12() { HostBridge::call(host::buyDiamondPack[1]); }
    static void buyDiamond30() { HostBridge::call(host::buyDiamondPack[2]); }
    static void buyDiamond68() { HostBridge::call(host::buyDiamondPack[3]); }
    static void buyDiamond128() { HostBridge::call(host::buyDiamondPack[4]); }

    static void FacebookLevelFinish(int level) { HostBridge::call(host::FBLevelFinish, level); }
    static void FacebookStartAPP() { HostBridge::call(host::FBStartAPP); }
};
