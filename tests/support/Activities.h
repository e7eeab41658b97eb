#pragma once

#include "features/activities/CommonActivityManager.h"

#include <initializer_list>

/// A schedule that has arrived with these activities open around the server time `now`, as the server's answer
/// would leave it. Header-only, because the support library links only the engine.
inline void openActivities(std::initializer_list<int> types, std::int64_t now = 1'710'504'000) {
    CommonActivityManager::ServerActivityInfo& schedule = CommonActivityManager::getInstance()->m_serverActivityInfo;
    schedule.ready = true;
    schedule.serverTime = now;
    for (const int type : types)
        schedule.vecActivityInfo.push_back({type, 1, now - 3600, now + 3600});
}
