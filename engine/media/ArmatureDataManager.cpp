/*
 * Keeps one counted entry per file name: the first registration loads its figures, the last
 * removal drops them, and look-ups by figure name walk the entries that remain.
 */
#include "engine/media/ArmatureDataManager.h"

#include "engine/base/Singleton.h"

namespace engine {

ArmatureDataManager* ArmatureDataManager::getInstance() {
    return Singleton<ArmatureDataManager>::get();
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    Registration& registration = m_files[file];
    // A failed load keeps its count and an empty list, so it is not retried until the count has
    // fallen to zero.
    if (registration.count++ == 0)
        registration.armatures = loadArmatureFile(file);
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    const auto found = m_files.find(file);
    if (found != m_files.end() && --found->second.count == 0)
        m_files.erase(found);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    // Files are searched in order of their names, so the first of two equally named figures wins.
    for (const auto& [file, registration] : m_files) {
        for (const auto& armature : registration.armatures) {
            if (armature->name == name)
                return armature;
        }
    }
    return nullptr;
}

} // namespace engine
