/*
 * Answers the game's calls to its host on a desktop: a channel query gets a fixed value, an exit
 * request ends the director, and a diamond purchase is reported through HostCallbacks before
 * invoke returns.
 */
#include "desktop/DesktopHost.h"

#include "app/HostCallbacks.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

std::optional<std::string> DesktopHost::invoke(const HostCall& call) {
    if (call.method == host::GetChannelID.name)
        return kDefaultChannel;

    engine::log("host: %s", call.describe().c_str());
    if (call.method == host::ShowExit.name)
        engine::Director::getInstance()->end();
    // Packs count from 1 in the callback but from 0 in the table, so entry 0 reports pack 1.
    for (int pack = 1; pack <= static_cast<int>(std::size(host::buyDiamondPack)); ++pack) {
        if (call.method != host::buyDiamondPack[pack - 1].name)
            continue;
        const bool granted = m_purchases == Purchases::Grant;
        engine::log("host: purchase %s", granted ? "granted" : "cancelled; --purchases grant would grant it");
        HostCallbacks::buyDiamondCallBack(granted ? 1 : 0, pack);
    }
    return std::nullopt;
}
