#pragma once

#include "board/MapElement.h"
#include "engine/scene/Layer.h"
#include "level/heroes/Hero.h"
#include "level/heroes/HeroStageOwner.h"
#include "level/heroes/Skillbar.h"

#include <array>
#include <vector>

/// The strip of the five colour heroes between the battle stage and the board. It places each present hero with
/// its ready light, skill bar and information panel, plays their movements as elements are linked, fly and strike,
/// answers how much damage an element does, gathers skill energy and shows the heroes' information on a touch.
///
/// Colour arguments take the colour 1 to 5 or its skill element 9 to 13; anything else, or a colour without a hero,
/// does nothing. Energy and information exist only from `NO_SHOW_SKILLBAR_LEVEL` on, and always in the dungeons.
class HeroStage : public engine::Layer {
public:
    /// What an element does when its colour has no hero, or it has no colour.
    static constexpr int kDefaultAttack = 55;
    /// The side of the square round a figure that a touch must hit.
    static constexpr float kTouchSide = 140;
    static constexpr float kLightTurnSeconds = 5;

    static HeroStage* create(HeroStageOwner& owner) { return engine::createObject<HeroStage>(owner); }
    bool init(HeroStageOwner& owner);

    /// Entry i is the hero in colour slot i + 1: i + 1, or 0 for none. Anything else leaves the slot empty.
    void initHeros(const std::vector<int>& slots);

    // Movements

    void openStage();
    void enterWinState();
    /// The player started linking that colour.
    void noticeHeroReadyFight(int colour);
    void cancelHeroReadyFight(int colour);
    void noticeHeroFight(int colour);
    /// The hero of skill 1 to 15 casts it. Its bar keeps its energy until the skill element lands.
    void showSkillAction(int skill);
    /// Brings a figure back to rest when a movement it played once has ended.
    void returnToIdle(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

    // Where the board flies elements to. 1 to 4 name their hero, any other value the yellow one; (0, 0) without it.

    [[nodiscard]] engine::Vec2 getHeroPostion(int colour) const;
    [[nodiscard]] engine::Vec2 getSkillPosision(int colour) const;
    /// 0 for a colour outside 1 to 5.
    [[nodiscard]] int getHeroSkillType(int colour) const;

    // Attack

    /// One element's damage before the combo; 0 against an enemy immune to its colour.
    [[nodiscard]] int calcHeroAttack(int colour, int immuneColour) const;
    /// The bonus of a skill element of that colour.
    [[nodiscard]] int calcHeroAdditional(const MapElement* element, int colour, int immuneColour) const;
    [[nodiscard]] int calcHeroAdditional(const CellList& elements, int colour, int immuneColour) const;
    /// The energy a skill of that type needs at a real level.
    [[nodiscard]] static int calcSkillEnergy(int level, int skillType);

    // Skill energy

    /// Previews a link of so many elements of each colour.
    void noticeSkillEnergy(int purple, int red, int green, int blue, int yellow);
    void cancelSkillEnergy();
    /// An element of that colour reached its hero.
    void reachHeroAddEnergy(int colour);
    void hideAllEnergy();
    /// A true answer also empties the figure's own count; the bar stays full until `resetEnergyBar`.
    bool isPurpleFullEnergy() { return isFullEnergy(ElementId::Purple); }
    bool isRedFullEnergy() { return isFullEnergy(ElementId::Red); }
    bool isGreenFullEnergy() { return isFullEnergy(ElementId::Green); }
    bool isBlueFullEnergy() { return isFullEnergy(ElementId::Blue); }
    bool isYellowFullEnergy() { return isFullEnergy(ElementId::Yellow); }
    /// The skill element 9 to 13 of a full bar has landed: empties the bar and says so.
    bool resetEnergyBar(int skillElement);
    void resetFullEnergyBars();

    // Information

    void showAllHeroMessage(bool show);
    void noticeTouch(engine::Vec2 worldPoint);
    /// Set while the bars and panels are up because the player asked for them.
    [[nodiscard]] bool isMessagesShown() const { return m_messagesShown; }
    void setMessagesShown(bool shown) { m_messagesShown = shown; }

    // By colour 1 to 5; null where the colour has no hero, and for any other value.

    [[nodiscard]] Hero* getHero(int colour) const { return slotOf(colour, m_heroes); }
    [[nodiscard]] Skillbar* getSkillbar(int colour) const { return slotOf(colour, m_skillbars); }
    [[nodiscard]] engine::Node* getMessagePanel(int colour) const { return slotOf(colour, m_messagePanels); }
    [[nodiscard]] engine::Sprite* getLight(int colour) const { return slotOf(colour, m_lights); }

private:
    template <class T>
    using PerColour = std::array<T*, kColorCount>;

    template <class T>
    static T* slotOf(int colour, const PerColour<T>& slots) {
        return ElementId::isColor(colour) ? slots[colour - 1] : nullptr;
    }

    // `create` alone runs the second phase with the owner.
    using engine::Layer::init;

    void clearHeroes();
    void placeHero(int colour, int slot, engine::Node* panels);
    void placeMessagePanel(int colour, engine::Node* panels);
    /// The figure of a colour 1 to 5 or its skill element 9 to 13.
    [[nodiscard]] Hero* heroOfElement(int colour) const { return getHero(ElementId::colorOf(colour)); }
    /// 1 to 4, else 5.
    [[nodiscard]] static int placeOf(int colour) { return colour >= 1 && colour <= 4 ? colour : kColorCount; }
    bool isFullEnergy(int colour);
    void dropPreview(Skillbar* bar);

    [[nodiscard]] PlayMode getPlayMode() const;
    [[nodiscard]] bool isInDungeon() const;
    /// Whether skill energy is gathered and shown in this level.
    [[nodiscard]] bool countsEnergy() const;
    /// Whether the guide lets the player preview energy and touch the heroes.
    [[nodiscard]] bool offersHeroInformation() const;

    HeroStageOwner* m_owner = nullptr;
    bool m_messagesShown = false;
    PerColour<Hero> m_heroes{};
    PerColour<engine::Sprite> m_lights{};
    PerColour<Skillbar> m_skillbars{};
    PerColour<engine::Node> m_messagePanels{};
};
