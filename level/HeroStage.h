#pragma once

#include "board/BoardCodes.h"
#include "engine/scene/Layer.h"

#include <array>

/// Stand-in for the hero strip between the battle stage and the board, until the heroes are built: it keeps the
/// selected skill of each colour and shows nothing. The level calls it as it will call the real strip.
class HeroStage : public engine::Layer {
public:
    /// One selected skill per colour, purple first; 0 for a colour without a hero.
    using Heroes = std::array<int, kColorCount>;

    static HeroStage* create() { return engine::createObject<HeroStage>(); }

    void initHeros(const Heroes& heroes) { m_heroes = heroes; }
    void openStage() { m_opened = true; }
    void enterWinState() {}
    void noticeHeroReadyFight(int /*color*/) {}
    void cancelHeroReadyFight(int /*color*/) {}
    [[nodiscard]] bool isHeroInfoShown() const { return false; }

    [[nodiscard]] const Heroes& heroes() const { return m_heroes; }
    [[nodiscard]] bool isOpened() const { return m_opened; }

private:
    Heroes m_heroes{};
    bool m_opened = false;
};
