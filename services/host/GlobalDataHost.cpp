// The record's own calls to the host.

#include "data/GlobalData.h"

#include "engine/base/Log.h"
#include "services/host/HostBridge.h"

std::string GlobalData::getSDKChannelID() const {
    return HostBridge::call(host::GetChannelID).value_or(HostBridge::kDefaultChannel);
}

void GlobalData::showInterstitialAd() const {
    HostBridge::call(host::LoadInterstitialAd);
}

void GlobalData::SDKExchange() const {
    HostBridge::call(host::ShowVerify);
}

void GlobalData::SDKCaptureScreen(const std::string& message, const std::string& path) const {
    HostBridge::call(host::SendMsgToTimeLine, message, path);
}

void GlobalData::SDKSTATICS(const std::string& eventKey, const std::string& value) const {
    const std::string eventId = getLocalString(eventKey, 0);
    engine::log("eventId = %s eventParam = %s", eventId.c_str(), value.c_str());
    HostBridge::call(host::ExtrasEvents, eventId, value);
}
