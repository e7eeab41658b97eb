#pragma once

#include "data/RecordTypes.h"
#include "engine/scene/Armature.h"

#include <string>

/// The animated figure of one colour hero, wherever a hero is shown: the hero strip of a level, hero growth, the
/// reward card, the offers. In a level it also carries the hero's record and the skill energy gathered so far.
class Hero : public engine::Armature {
public:
    /// The movements the game plays on every figure.
    static constexpr const char* kIdle = "idle";
    static constexpr const char* kFightReady = "fightready";
    static constexpr const char* kFight = "fight";
    static constexpr const char* kSkill = "skill";
    static constexpr const char* kWin = "win";

    /// The figure `name` of the animation file `name` + ".ExportJson", which stays registered while it lives.
    static Hero* create(const std::string& name) { return engine::createObject<Hero>(name); }
    /// The figure of hero `type` 1 to 5 at its stage for a real skill level 1 to 20; null outside those ranges.
    static Hero* createHero(int type, int level);
    /// "fly_1" … "spider_5"; empty outside the ranges of `createHero`.
    [[nodiscard]] static std::string figureName(int type, int level);

    bool init(const std::string& name);
    ~Hero() override;

    /// Skill energy + 1, never above the cap.
    void addOneEnergy();
    [[nodiscard]] int getEnergy() const { return m_energy; }
    void clearEnergy() { m_energy = 0; }
    /// The energy the selected skill needs.
    [[nodiscard]] int getEnergyCap() const { return data.skillEnergy; }

    /// Empty until the hero strip copies the hero's record in.
    PlayerData data;

private:
    std::string m_file;
    int m_energy = 0;
};
