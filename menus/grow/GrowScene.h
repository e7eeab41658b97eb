#pragma once

#include "data/Notifications.h"
#include "engine/scene/Layer.h"

#include <array>

namespace engine {
class Scene;
namespace ui {
class PageView;
class Widget;
} // namespace ui
} // namespace engine

/// Hero growth: one swiped page per colour hero with its figure, its three skills and the coin upgrade of the selected
/// one. A level-up raises the skill at once; the effects that follow only show it, and the page is rebuilt from the
/// player record afterwards, so what the page shows is never ahead of what is stored.
class GrowScene : public engine::Layer {
public:
    static constexpr const char* kScreenLayout = "grow/role_select.csb";
    static constexpr const char* kPageLayout = "grow/grow.csb";
    static constexpr const char* kTopUpDone = kDidBuyNeedCoinSuccessNotification;
    static constexpr int kHeroCount = 5;
    static constexpr int kFigureTag = 101;
    static constexpr int kMiddlePage = 2;
    /// The page is rebuilt this long after an evolution starts, when the new figure stands.
    static constexpr float kEvolutionSeconds = 3.0f;

    static GrowScene* create() { return engine::createObject<GrowScene>(); }
    /// A new scene holding a new screen.
    static engine::Scene* scene();
    /// Lets the screen switcher make this screen.
    static void registerScreen();

    GrowScene();
    ~GrowScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onKeyReleased(engine::KeyCode key) override;

    /// Rebuilds one page (a page node tagged with its hero) from the player record.
    void setGrowPage(engine::Node* page, bool animate);
    void updateNextLevelInfo(engine::Node* page);
    [[nodiscard]] static float getProcessByLevel(int level);
    void UpdateBG(int page);

    void clickSkillCallback(engine::Node* page, int button);
    void clickSkll1Callback(engine::Node* page) { clickSkillCallback(page, 1); }
    void clickSkll2Callback(engine::Node* page) { clickSkillCallback(page, 2); }
    void clickSkll3Callback(engine::Node* page) { clickSkillCallback(page, 3); }
    void upgradeCallback(engine::Node* page);
    void upgradeToFullCallback(engine::Node* page);
    void buySuccessCallback();
    /// The full-level purchase went through: the offer goes and the remembered page evolves.
    void upgradeToFullLevelScucessNotify();
    /// The skill-unlock purchase went through: the card goes and the remembered skill is selected.
    void unlockSkillNotification();
    void updateSkillUpgradeArmatureNotify();
    void showLevelUpEffect(engine::Node* page, int button);
    void showLevelUp5Effect(engine::Node* page);

    [[nodiscard]] int currentPage() const { return m_currentPage; }
    [[nodiscard]] bool isEffectRunning() const { return m_effectRunning; }
    [[nodiscard]] engine::ui::PageView* pageView() const { return m_pageView; }
    /// The page node of a hero (1 to 5); null before it is built.
    [[nodiscard]] engine::Node* pageOf(int hero) const;

    /// The selected skill per hero, kept for the run.
    static inline std::array<int, kHeroCount> currentSelectSkill{};

private:
    void fillPage(int index);
    void showSkillButtons(engine::Node* page, int hero);
    void showUpgradeMarkers(engine::Node* page, int hero);
    void showMilestones(engine::Node* page, int level);
    /// Raises the skill by one and plays what follows: the evolution when the hero's grade rises.
    void raiseSkill(engine::Node* page, int skill, bool paidWithDiamonds);
    void onPageTurned();

    engine::Node* m_root = nullptr;
    engine::Node* m_background = nullptr;
    engine::ui::PageView* m_pageView = nullptr;
    std::array<engine::ui::Widget*, kHeroCount> m_tabs{};
    int m_currentPage = kMiddlePage;
    int m_pagesBuilt = 0;
    bool m_effectRunning = false;
    /// Set while the screen posts its own popup notifications, which are meant for the screens beneath.
    bool m_announcing = false;
    /// The hero and skill whose coins the top-up popup is paying for.
    int m_topUpHero = 0;
    int m_topUpSkill = 0;
    /// The page waiting for a full-level purchase, and the page and skill button (1 to 3) waiting for an unlock.
    engine::Node* m_fullLevelPage = nullptr;
    engine::Node* m_unlockPage = nullptr;
    int m_unlockButton = 0;
};
