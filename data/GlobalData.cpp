#include "data/GlobalData.h"

#include "data/ConfigFile.h"
#include "data/MD5.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/KeyValueStore.h"

#include <cstdlib>
#include <limits>
#include <random>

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

namespace {

constexpr int kPlayerIdSeedLength = 32;

/// The player id must differ between devices, so it is drawn from the system's source, never from a clock-seeded
/// generator: two installs started in the same second would otherwise share one server record.
unsigned systemRandom() {
    try {
        static std::random_device device;
        return device();
    } catch (const std::exception& failure) {
        engine::log("no system random source (%s)", failure.what());
        return static_cast<unsigned>(lrand48());
    }
}

} // namespace

std::string GlobalData::getRandStr(int length) {
    constexpr std::string_view alphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
    // The largest multiple of the alphabet's size, so that every character is equally likely.
    constexpr unsigned limit = std::numeric_limits<unsigned>::max() / alphabet.size() * alphabet.size();
    std::string text;
    for (int index = 0; index < length; ++index) {
        unsigned draw = systemRandom();
        while (draw >= limit)
            draw = systemRandom();
        text += alphabet[draw % alphabet.size()];
    }
    return text;
}

std::string GlobalData::getUserName() {
    const std::string seed = getRandStr(kPlayerIdSeedLength);
    // The seed makes the id, so it is as secret.
    engine::log("macAddress = %s", maskedForLog(seed).c_str());
    return MD5(seed).md5();
}

bool GlobalData::loadLocalString() {
    m_localPackConfig = std::make_unique<ConfigFile>("LocalPackConfig");
    for (const auto& member : m_localPackConfig->root().members())
        member.second.requireArray();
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
