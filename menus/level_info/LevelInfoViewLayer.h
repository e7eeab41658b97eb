#pragma once

#include "data/RecordTypes.h"
#include "engine/base/WeakPtr.h"
#include "services/BaseViewLayer.h"
#include "services/widgets/PageViewVertical.h"

#include <array>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
namespace ui {
class Button;
class ImageView;
class Widget;
} // namespace ui
} // namespace engine

/// The popup before a level: its number, moves, goals and cost, and a skill picker per hero. Its start tests the
/// energy, shows the loading cover, loads the level's sheets in the background and switches into the level once.
///
/// One for the whole run, kept hidden in the running scene between openings, so it is not counted among the open
/// popups and posts the popup notifications itself. A level start removes it, which destroys it.
class LevelInfoViewLayer : public BaseViewLayer {
public:
    static constexpr const char* kLayoutFile = "LevelInfoView/LevelInfoView.csb";
    static constexpr int kZOrder = 900;
    static constexpr int kPageViewTag = 100886;
    static constexpr int kHolderTag = 11223344;
    static constexpr int kIconTag = 11;
    static constexpr int kHelpZOrder = 100000;
    static constexpr int kLoadingTag = 11001;
    static constexpr int kLoadingZOrder = 1003;
    static constexpr int kCoverTag = 11002;
    static constexpr int kCoverZOrder = 1002;
    /// The switch into the level waits this long after the last sheet arrived.
    static constexpr float kSwitchDelay = 0.01f;
    /// The skill panel shows only after this many page turns, so the turns of a fresh popup show nothing.
    static constexpr int kQuietPageTurns = 4;

    /// Level styles 1 to 4; every other style shows the grass.
    static const std::array<const char*, 5> styleStr;
    static const std::array<const char*, 6> heroNamePicp;
    /// The last skill page each colour's picker showed, for the whole run; -1 before the first.
    static std::array<int, kHeroCount> lastPage;

    /// Built on first use and again after a level start destroyed the last one. Null when its layout cannot be used.
    static LevelInfoViewLayer* getInstance();
    /// The same, for a start that never shows it, as a level opened at launch: one made here holds none of its
    /// pictures' pixels.
    static LevelInfoViewLayer* getHiddenInstance();
    static LevelInfoViewLayer* create() { return engine::createObject<LevelInfoViewLayer>(); }
    ~LevelInfoViewLayer() override;

    bool init() override;
    /// Opens it over the running scene, built afresh for the current level. Does nothing while it shows.
    void popVisibleToSceneTop();
    /// Hides it; nothing while hidden or while a start is loading.
    void closeCallback() override;
    void onKeyReleased(engine::KeyCode key) override;

    void loadLevelInfo();
    void updateBossActivityInfo();
    /// `goals`: the moves, each present target's count, the energy and the style; one picture per present target.
    void initGoalInfo(const std::vector<int>& goals, const std::vector<std::string>& pictures);
    void initSkillPageView(engine::ui::Widget* bar, int colour);
    /// The page of the hero's selected skill in `skills`; the last match, or 0.
    [[nodiscard]] static int getSelectedSkillIndex(int hero, const std::vector<Skill_Data>& skills);
    void pageViewAddUpDownSkillHint(PageViewVertical* view, bool touching);
    void showCurrentSkillInfo(const Skill_Data& row);

    void pageViewPurpleSkillEvent(PageViewVertical* sender, PageViewVertical::EventType type);
    void pageViewRedSkillEvent(PageViewVertical* sender, PageViewVertical::EventType type);
    void pageViewGreenSkillEvent(PageViewVertical* sender, PageViewVertical::EventType type);
    void pageViewBlueSkillEvent(PageViewVertical* sender, PageViewVertical::EventType type);
    void pageViewYellowSkillEvent(PageViewVertical* sender, PageViewVertical::EventType type);

    /// Whether the boss-rush rules were shown.
    bool clickBtnHelpCallback(engine::Node* sender);

    /// Tests the energy (or opens the energy shop), stores the skills, covers the screen and loads the level's
    /// sheets; the level takes over once they are in. Also works on the hidden popup. A second start while the
    /// sheets load does nothing.
    void starGame();
    /// The energy and style of `GD_CURRENTLEVEL_ID` from its file; a file that cannot be read leaves both.
    void getLevelCostEnergy();
    /// Each sheet of the level arrives here once, also one that could not be loaded.
    void LoadImageCallBack(engine::Texture2D* texture);

    [[nodiscard]] bool isStarting() const { return m_starting; }
    [[nodiscard]] int getPageTurnCount() const { return m_pageTurns; }
    [[nodiscard]] int getLoadedTextureCount() const { return m_loadedTextures; }
    [[nodiscard]] PageViewVertical* getSkillPageView(int colour) const;

private:
    /// One hero's column.
    struct Column {
        engine::ui::Widget* bar = nullptr;
        engine::ui::Widget* up = nullptr;
        engine::ui::Widget* down = nullptr;
        /// The rows its pages show; empty for a locked hero, whose one page is the lock.
        std::vector<Skill_Data> skills;
    };

    friend class engine::Creation;
    LevelInfoViewLayer();
    bool findWidgets(engine::Node* layout);
    void onSkillPageEvent(int colour, PageViewVertical* sender, PageViewVertical::EventType type);
    void startPulse();
    void switchToLevel();

    engine::Node* m_root = nullptr;
    engine::ui::ImageView* m_panel = nullptr;
    engine::ui::Widget* m_bossBanner = nullptr;
    engine::ui::Widget* m_bossTimes = nullptr;
    engine::ui::Button* m_helpButton = nullptr;
    engine::ui::Button* m_closeButton = nullptr;
    engine::ui::Button* m_startButton = nullptr;
    engine::ui::Button* m_startCaption = nullptr;
    std::array<engine::Node*, 3> m_goalSprites{};
    std::array<engine::Vec2, 3> m_goalPositions{};
    engine::ui::Widget* m_skillInfo = nullptr;
    std::array<Column, kHeroCount> m_columns;
    int m_pageTurns = 0;

    std::mutex m_textureMutex;
    int m_loadedTextures = 0;
    /// From the loading cover to the switch: start, close and the back key wait.
    bool m_starting = false;

    static engine::WeakPtr<LevelInfoViewLayer> Instance;
};
