/*
 * Carries reports from the host to the main thread as queued work. Facts about the device go
 * through handOver and are stored as soon as that work runs, while results that wait for the
 * launch go through handOverOnceLaunched, which puts itself off until a scene is running. A paid
 * purchase is also written to PaymentJournal on the calling thread, before its crediting is
 * queued.
 */
#include "app/HostCallbacks.h"

#include "data/GlobalData.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/core/Director.h"
#include "engine/core/MainThread.h"
#include "services/GameSound.h"
#include "services/purchases/PaymentJournal.h"
#include "services/purchases/Purchases.h"

using namespace engine;

namespace {

using Work = std::function<void(GlobalData& data)>;

/// The record is loaded first, so that loading it cannot undo the work.
void handOver(Work work) {
    runOnMainThread([work = std::move(work)] { work(*GlobalData::getInstance()); });
}

/// A store reports left-over purchases as soon as the activity starts, when the packs have no contents yet.
void handOverOnceLaunched(Work work) {
    handOver([work = std::move(work)](GlobalData& data) {
        // A running scene is the sign that the data is set up: applicationDidFinishLaunching
        // starts the first one only after InitCommonData. Until then the work is handed over
        // again, as a copy, because the closure's captures are const.
        if (Director::getInstance()->getRunningScene())
            work(data);
        else
            handOverOnceLaunched(work);
    });
}

constexpr bool isSet(int flag) {
    return flag == 1;
}

// The target is held by reference and written later, so it must outlive the queued work; the
// callers pass fields reached through the GlobalData singleton.
void setSwitch(bool& target, int flag) {
    handOver([&target, flag](GlobalData&) { target = isSet(flag); });
}

// A payment is written down before this returns, and credited from that note, so that it outlives the process.
void creditPayment(PaymentReport report) {
    PaymentJournal::record(std::move(report));
    // The queued step carries no report, because creditPending works from the journal; the launch
    // queues the same call for payments left by an earlier run.
    handOverOnceLaunched([](GlobalData&) { PaymentJournal::creditPending(); });
}

} // namespace

void HostCallbacks::GetVersionCallback(std::string version) {
    handOver([version = std::move(version)](GlobalData&) {
        GlobalData::getInstance()->host.m_version = version;
        log("version = %s", version.c_str());
    });
}

void HostCallbacks::GetMacAddressCallback(std::string address) {
    handOver([address = std::move(address)](GlobalData&) { GlobalData::getInstance()->host.m_macAddress = address; });
}

void HostCallbacks::GetOperatorCallback(std::string number) {
    handOver([number = std::move(number)](GlobalData&) {
        GlobalData::getInstance()->host.m_carrier = parseLeadingInt(number);
        log("m_carrier = %d", GlobalData::getInstance()->host.m_carrier);
    });
}

void HostCallbacks::GetScreenShotsFilePath(std::string path) {
    handOver([path = std::move(path)](GlobalData&) {
        GlobalData::getInstance()->host.screenShotsFilePath = path;
        log("screenShotsFilePath  = %s", path.c_str());
    });
}

void HostCallbacks::CloseAllSoundCallback(int flag) {
    handOver([flag](GlobalData&) {
        GameSound::getInstance()->setSoundEnalbe(isSet(flag));
        GameSound::getInstance()->setMusicEnable(isSet(flag));
    });
}

void HostCallbacks::IsMoreBtnShow(int flag) {
    setSwitch(GlobalData::getInstance()->host.moreBtnShow, flag);
}

void HostCallbacks::IsAboutBtnShow(int flag) {
    setSwitch(GlobalData::getInstance()->host.aboutBtnShow, flag);
}

void HostCallbacks::IsGiftPkgShow(int flag) {
    setSwitch(GlobalData::getInstance()->host.giftPkgShow, flag);
}

void HostCallbacks::IsSellMallShow(int flag) {
    setSwitch(GlobalData::getInstance()->host.sellMallShow, flag);
}

void HostCallbacks::HaveEnoughMemoryForMap(int flag) {
    handOver([flag](GlobalData& data) {
        // A flag of 1 gives 2, logged as Logic_AllAtOnce; 0 or any other number gives 1, logged as
        // Logic_OneByOne.
        data.map.m_mapLogic = isSet(flag) ? 2 : 1;
        log("%s", isSet(flag) ? "Logic_AllAtOnce" : "Logic_OneByOne");
    });
}

void HostCallbacks::ShareSuccessed(int shareType) {
    // The sharing fields are read when this work runs, not when the host calls.
    handOverOnceLaunched([shareType](GlobalData& data) {
        log("shareType = %d", shareType);
        // The kind the game recorded decides, not the host's.
        if (data.canGetShareRewards(GlobalData::getInstance()->sharing.m_shareType,
                                    GlobalData::getInstance()->sharing.m_shareSkillId))
            data.addShareRewards();
    });
}

void HostCallbacks::buyDiamondCallBack(int paidFlag, int pack) {
    // The purchase is named by pack number here and by product id in BuyResultCallback; each
    // leaves the other part of the report empty.
    if (isSet(paidFlag))
        creditPayment({pack, {}});
}

void HostCallbacks::BuyResultCallback(std::string productId, std::string result) {
    // The match is on the exact text, so "00" or an empty result counts as unpaid.
    if (result == "0") {
        creditPayment({std::nullopt, std::move(productId)});
        return;
    }
    // Unpaid: nothing to keep, and nothing is granted.
    handOverOnceLaunched([productId = std::move(productId), result = std::move(result)](GlobalData& data) {
        // Read before SDKBuyCallBack, so that ShowGetDiamond gets the count from before the call.
        const int heldBefore = data.getDiamond();
        data.SDKBuyCallBack(productId, result);
        ShowGetDiamond(heldBefore);
    });
}

void HostCallbacks::VerifyResultCallback(int diamonds, int keys) {
    handOverOnceLaunched([diamonds, keys](GlobalData& data) {
        data.addDiamond(diamonds);
        data.addKeyNumber(keys);
    });
}

void HostCallbacks::videoRewardCallback(int finishedFlag) {
    if (isSet(finishedFlag))
        handOverOnceLaunched([](GlobalData& data) { data.isRewardVideoCallback(); });
}
