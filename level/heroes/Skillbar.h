#pragma once

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

/// The skill-energy gauge of one hero in a level: the hero's skill element, with two dark sweeps over the part
/// still missing, one for the energy gathered and a lighter one for what the link being drawn would bring.
class Skillbar : public engine::Sprite {
public:
    static constexpr std::uint8_t kEnergyShadeOpacity = 128;
    static constexpr std::uint8_t kPreviewShadeOpacity = 180;
    static constexpr float kScale = 0.85f;

    /// Null only for a colour outside 1 to 5 or a skill type outside 1 to 4. A missing frame shows the engine's
    /// placeholder, so the bar works before its art exists. A maximum below 0 counts as 0: a bar that is always full.
    static Skillbar* create(int colour, int skillType, int maximum) {
        return engine::createObject<Skillbar>(colour, skillType, maximum);
    }
    bool init(int colour, int skillType, int maximum);

    void addOne();
    [[nodiscard]] bool isFullEnergy() const { return m_energy >= m_maximum; }
    void resetEnergy();
    /// Previews a link of `count` elements.
    void noticeSome(int count);
    void cancelAll();

    [[nodiscard]] int getMaximum() const { return m_maximum; }
    [[nodiscard]] int getEnergy() const { return m_energy; }
    [[nodiscard]] int getPreview() const { return m_preview; }
    /// The share of the picture each shade still covers.
    [[nodiscard]] float getEnergyPercentage() const { return m_energyShade->getPercentage(); }
    [[nodiscard]] float getPreviewPercentage() const { return m_previewShade->getPercentage(); }

private:
    /// The part of the bar still missing at `value`; none at all for a bar that needs nothing.
    [[nodiscard]] float missingPercentage(int value) const;
    void showEnergy() { m_energyShade->setPercentage(missingPercentage(m_energy)); }
    void showPreview() { m_previewShade->setPercentage(missingPercentage(m_preview)); }
    engine::ProgressTimer* addShade(std::uint8_t opacity);

    int m_maximum = 0;
    int m_preview = 0;
    int m_energy = 0;
    engine::Sprite* m_light = nullptr;
    engine::ProgressTimer* m_energyShade = nullptr;
    engine::ProgressTimer* m_previewShade = nullptr;
};
