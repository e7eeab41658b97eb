#include "data/GlobalData.h"

#include "data/ConfigFile.h"
#include "data/MD5.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/KeyValueStore.h"

#include <cstdlib>

GlobalData* GlobalData::getInstance() {
    return engine::Singleton<GlobalData>::get();
}

GlobalData::GlobalData() {
    engine::Random::getInstance()->seedRand48FromClock();
    const auto* store = engine::KeyValueStore::getInstance();
    if (store->getBoolForKey("_IS_EXISTED"))
        loadRecord();
    else
        createRecord();

    loadLocalString();
    server.realName = store->getStringForKey("Full_Name", server.realName);
    server.phoneNO = store->getStringForKey("PhoneNO", server.phoneNO);
    loadPropNum();
}

GlobalData::~GlobalData() = default;

std::string GlobalData::getRandStr(int length) {
    constexpr std::string_view alphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string text;
    for (int index = 0; index < length; ++index)
        text += alphabet[lrand48() % alphabet.size()];
    return text;
}

std::string GlobalData::getUserName() {
    const std::string seed = getRandStr(32);
    engine::log("macAddress = %s", seed.c_str());
    return MD5(seed).md5();
}

bool GlobalData::loadLocalString() {
    m_localPackConfig = std::make_unique<ConfigFile>("LocalPackConfig");
    for (const auto& member : m_localPackConfig->root().members())
        member.second.requireItems();
    return m_localPackConfig->check(kJsonDataError);
}

template <class T>
T GlobalData::getLocal(const std::string& key, int index) const {
    return (*m_localPackConfig)[key][index].as<T>().value_or(T{});
}

std::string GlobalData::getLocalString(const std::string& key, int index) const {
    return getLocal<std::string>(key, index);
}

int GlobalData::getLocalInt(const std::string& key, int index) const {
    return getLocal<int>(key, index);
}

bool GlobalData::getLocalBool(const std::string& key, int index) const {
    return getLocal<bool>(key, index);
}

float GlobalData::getLocalFloat(const std::string& key, int index) const {
    return getLocal<float>(key, index);
}
