#include "data/ConfigFile.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {
constexpr std::size_t kMaxLoggedProblems = 5;
}

ConfigFile::ConfigFile(std::string name)
    : JsonDocument(engine::FileUtils::getInstance()->getStringFromFile(name)), m_name(std::move(name)) {
    if (isParsed() && !isUsable())
        root().reject("must be an object");
}

bool ConfigFile::check(const char* errorLine) const {
    if (isValid())
        return true;
    engine::log("%s", errorLine);
    for (std::size_t index = 0; index < problems().size() && index < kMaxLoggedProblems; ++index)
        engine::log("  %s: %s", m_name.c_str(), problems()[index].c_str());
    return false;
}
