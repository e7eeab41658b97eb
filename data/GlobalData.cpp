#include "data/GlobalData.h"

#include "data/ConfigFile.h"
#include "data/MD5.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/KeyValueStore.h"

#include <cstdlib>

std::string GlobalData::m_version = "1.1.4";
int GlobalData::m_carrier = 4;
std::string GlobalData::m_macAddress;
std::string GlobalData::screenShotsFilePath = "screenshot.png";
bool GlobalData::moreBtnShow = true;
bool GlobalData::aboutBtnShow = true;
bool GlobalData::giftPkgShow = true;
bool GlobalData::sellMallShow = true;
std::string GlobalData::realName;
std::string GlobalData::phoneNO;
std::int64_t GlobalData::m_timeStamp = 0;
User_Data GlobalData::user_data;
ShareType GlobalData::m_shareType = ShareType::Map;
int GlobalData::m_shareSkillId = 0;
int GlobalData::recoveryMinutes = kRecoveryMinutes;
int GlobalData::m_hitElementNum = 0;

const engine::RestoreOnShutdown GlobalData::s_restoreStatics{
    m_version,       m_carrier,      m_macAddress, screenShotsFilePath, moreBtnShow, aboutBtnShow, giftPkgShow,
    sellMallShow,    realName,       phoneNO,      m_timeStamp,         user_data,   m_shareType,  m_shareSkillId,
    recoveryMinutes, m_hitElementNum};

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
    realName = store->getStringForKey("Full_Name", realName);
    phoneNO = store->getStringForKey("PhoneNO", phoneNO);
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
