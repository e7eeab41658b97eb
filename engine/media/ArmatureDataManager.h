#pragma once

#include "engine/media/ArmatureData.h"

namespace engine {

/// The figures of all registered animation files, by name.
/// Registrations are counted: when a handler replaces a screen, the new screen registers its files before the old
/// one, still finishing that handler, is destroyed and unregisters them.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    void addArmatureFileInfo(const std::string& file);
    void removeArmatureFileInfo(const std::string& file);
    [[nodiscard]] bool hasArmatureFileInfo(const std::string& file) const { return m_files.count(file) > 0; }

    /// Null when no registered file has it.
    [[nodiscard]] std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;

private:
    struct Registration {
        int count = 0;
        ArmatureFile armatures;
    };

    std::map<std::string, Registration> m_files;
};

} // namespace engine
