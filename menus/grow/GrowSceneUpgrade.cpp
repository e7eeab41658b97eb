/*
 * Raises hero skills and plays the effects that follow, along three routes: coins in hand, a coin
 * top-up, or a full-level offer; a fourth entry shows a newly unlocked skill. A route that has to
 * wait for another view stores the page or skill in a member, and the success callback takes it
 * out again, so one success is used once. The routes refresh the page with setGrowPage before
 * showLevelUpEffect runs on it. An evolution plays first and puts that refresh off by
 * kEvolutionSeconds. Both effects raise m_effectRunning, which keeps upgradeCallback from starting
 * another upgrade meanwhile.
 */
#include "menus/grow/GrowScene.h"

#include "data/GameConfig.h"
#include "data/GlobalData.h"
#include "data/tables/HeroTables.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Widgets.h"
#include "level/heroes/Hero.h"
#include "menus/offers/BuyGorwCoinLayer.h"
#include "menus/offers/LotteryView.h"
#include "menus/offers/UpgradeToFullView.h"
#include "services/GameSound.h"
#include "services/Util.h"
#include "services/analytics/AnalyseManager.h"

#include <algorithm>
#include <utility>

using namespace engine;

namespace {

/// The sparkle of a level-up over a node.
void sparkle(Node* target) {
    // Null is accepted, so a caller can pass the result of a name lookup straight in.
    if (!target)
        return;
    GameSound::getInstance()->playEffect("sound/ogg/SFX_Match3_Ready.ogg");
    ParticleSystem* stars = ParticleSystem::create("uplv.plist");
    stars->setTexture(TextureCache::getInstance()->addImage("uplv.png"));
    stars->setPosition(target->getContentSize().center());
    // The system removes itself once its particles are done, so repeated level-ups leave no spent
    // emitters on the node.
    stars->setAutoRemoveOnFinish(true);
    target->addChild(stars, -1);
}

// After the delay the node sparkles, grows to full size and settles at 0.58, the scale these
// labels rest at. The pop takes 0.4 seconds on top of the delay.
Action* sparkleThenPop(Node* target, float delay) {
    return Sequence::create(DelayTime::create(delay), CallFunc::create([target] { sparkle(target); }),
                            ScaleTo::create(0.2f, 1.0f), ScaleTo::create(0.2f, 0.58f));
}

constexpr int kFullOfferZOrder = 10000;

// Gives 0 for a page tag outside 1 to kHeroCount. Heroes count from 1 and the array from 0, so
// hero 3 reads slot 2.
int selectedSkill(int hero) {
    return hero >= 1 && hero <= GrowScene::kHeroCount ? GrowScene::currentSelectSkill[static_cast<size_t>(hero - 1)]
                                                      : 0;
}

} // namespace

void GrowScene::upgradeCallback(Node* page) {
    if (!page || m_effectRunning)
        return;
    // A page carries its hero's number as its tag; the effects below rely on the same rule.
    const int hero = page->getTag();
    const int skill = selectedSkill(hero);
    GlobalData* data = GlobalData::getInstance();
    const int level = toReal(data->getSkillLevel(skill));
    // The row of the current level holds the price of leaving it: going from level 4 to 5 is paid
    // from row 4.
    const Skill_Data row = data->getConfigSkillData(skill, level);
    if (row.ID == 0 || level < 1 || level >= kMaxSkillLevel) {
        logWarningf("Growth", "skill %d at level %d has no upgrade", skill, level);
        return;
    }
    const int yellow = toReal(data->getCoinYellow());
    const int blue = toReal(data->getCoinBlue());
    // Both colours must suffice before either is taken. With 500 yellow and 10 blue against a
    // price of 300 and 20, nothing is deducted and the top-up opens instead.
    if (yellow >= row.Yellow && blue >= row.Blue) {
        data->addCoinYellow(-row.Yellow);
        data->addCoinBlue(-row.Blue);
        raiseSkill(page, skill, false);
        return;
    }
    Util::playSoundButtonPress();
    BuyGorwCoinLayer* topUp = BuyGorwCoinLayer::create();
    if (!topUp) {
        logWarning("Growth", "no coin top-up to open; the upgrade waits for the coins");
        return;
    }
    topUp->setNeedCoin(yellow, row.Yellow, row.Yellow_Var, blue, row.Blue, row.Blue_Var);
    addChild(topUp);
    // The top-up pays for this hero's skill, whichever page is up when its success arrives.
    m_topUpHero = hero;
    // A skill of 0 means that no upgrade is waiting, which is what buySuccessCallback tests first.
    m_topUpSkill = skill;
}

void GrowScene::buySuccessCallback() {
    if (m_topUpSkill == 0) {
        logWarning("Growth", "a coin top-up succeeded with no upgrade waiting for it");
        return;
    }
    Node* page = pageOf(m_topUpHero);
    // Emptied as it is read, so a second success notice finds 0 and cannot raise the skill again.
    // The page was looked up before the hero number is cleared below.
    const int skill = std::exchange(m_topUpSkill, 0);
    m_topUpHero = 0;
    if (toReal(GlobalData::getInstance()->getSkillLevel(skill)) >= kMaxSkillLevel)
        return;
    GlobalData::getInstance()->SDKSTATICS("STATICS_USED_DIAMOND_UPGRADE", "1");
    // No coins are deducted on this route. The page may be null here: the level still rises and
    // just the effects are left out.
    raiseSkill(page, skill, true);
}

void GrowScene::raiseSkill(Node* page, int skill, bool /*paidWithDiamonds*/) {
    GlobalData* data = GlobalData::getInstance();
    // The level and the hero's highest level are both read before the skill is raised, because the
    // evolution test below compares the old values.
    const int level = toReal(data->getSkillLevel(skill));
    const HeroID hero = GlobalData::getHeroIDBySkillID(skill);
    const int highest = toReal(data->getPlayerData(hero).highestLevel);
    data->addSkillLevel(skill, 1);
    // The hero number itself is the index, so the lower bound is 1 and the upper one is the
    // table's size.
    if (hero >= 1 && hero < static_cast<int>(StaticsSkill.size()))
        data->SDKSTATICS(StaticsSkill[static_cast<size_t>(hero)], "2");
    if (!page)
        return;
    // An evolution needs a new level that is a multiple of five and a new best for the hero. Going
    // from 4 to 5 with a highest level of 4 evolves; with another skill already at 7 it is an
    // ordinary level-up.
    if ((level + 1) % 5 == 0 && highest <= level) {
        showLevelUp5Effect(page);
        // The refresh waits for the evolution, which is still animating the leaf and the figure on
        // this page.
        scheduleOnce(
            "rebuildAfterEvolution",
            [this, page](float) {
                setGrowPage(page, true);
                showLevelUpEffect(page, 0);
            },
            kEvolutionSeconds);
        return;
    }
    setGrowPage(page, true);
    showLevelUpEffect(page, 0);
}

void GrowScene::upgradeToFullCallback(Node* page) {
    if (!page)
        return;
    AnalyseManager::getInstance()->m_zdPush = AnalyseManager::kOpenedByPlayer;
    UpgradeToFullView* offer = UpgradeToFullView::create();
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!offer || !scene) {
        logWarning("Growth", "no full-level offer to open");
        return;
    }
    // The offer hangs on the running scene, not on this one's page, and its tag is how the success
    // notice finds it to close it.
    scene->addChild(offer, kFullOfferZOrder, UpgradeToFullView::kTag);
    offer->setSkillID(selectedSkill(page->getTag()));
    m_fullLevelPage = page;
}

void GrowScene::upgradeToFullLevelScucessNotify() {
    if (Scene* scene = Director::getInstance()->getRunningScene();
        scene && scene->getChildByTag(UpgradeToFullView::kTag))
        scene->removeChildByTag(UpgradeToFullView::kTag);
    // Taken out and cleared, so a notice with no offer behind it ends here without an effect.
    Node* page = std::exchange(m_fullLevelPage, nullptr);
    if (!page)
        return;
    showLevelUp5Effect(page);
    scheduleOnce(
        "rebuildAfterFullLevel",
        [this, page](float) {
            setGrowPage(page, true);
            showLevelUpEffect(page, 0);
        },
        kEvolutionSeconds);
}

void GrowScene::unlockSkillNotification() {
    if (Scene* scene = Director::getInstance()->getRunningScene(); scene && scene->getChildByTag(LotteryView::kTag))
        scene->removeChildByTag(LotteryView::kTag);
    GameSound::getInstance()->playEffect("sound/ogg/SFX_Match3_Ready.ogg");
    Node* page = std::exchange(m_unlockPage, nullptr);
    if (!page)
        return;
    // The page is refreshed and the new skill selected before the effect looks up its nodes by
    // name, so the effect runs on the page as it now stands.
    setGrowPage(page, false);
    clickSkillCallback(page, m_unlockButton);
    showLevelUpEffect(page, m_unlockButton);
}

// A button of 1 to 3 also sparkles that skill button and holds the labels back by half a second; 0
// stands for an ordinary level-up without it. Nodes the page lacks are skipped.
void GrowScene::showLevelUpEffect(Node* page, int button) {
    if (!page)
        return;
    m_effectRunning = true;
    float delay = 0;
    if (button >= 1 && button <= 3) {
        sparkle(page->findDescendantByName("Button_skill" + std::to_string(button)));
        delay = 0.5f;
    }
    if (Node* level = page->findDescendantByName("AtlasLabel_skill_level"))
        level->runAction(sparkleThenPop(level, delay));
    // The attack label follows half a second after the level label. At the latest it ends at 0.5 +
    // 0.5 + 0.4 = 1.4 seconds, just inside the 1.5 after which upgrades are accepted again.
    if (Node* attack = page->findDescendantByName("AtlasLabel_attack"))
        attack->runAction(sparkleThenPop(attack, delay + 0.5f));
    if (Node* leaf = page->findDescendantByName("Image_leaf_big")) {
        Node* figure = leaf->getChildByTag(kFigureTag);
        // Without a figure the glow and the burst fall back to the middle of the leaf.
        const Vec2 place = figure ? figure->getPosition() : leaf->getContentSize().center();
        if (Armature* glow = Armature::create("jiaoshenji")) {
            glow->setAnchorPoint({0.5f, 0.5f});
            glow->setPosition(place + Vec2(20, 0));
            glow->play("jiaoseshengji", Armature::Loop::Once);
            leaf->addChild(glow, 100);
        }
        ParticleSystem* burst = ParticleSystem::create("jueseshengji01_1.plist");
        burst->setPosition(place - Vec2(0, 20));
        burst->setAutoRemoveOnFinish(true);
        leaf->addChild(burst, 100);
    }
    for (const char* name : {"Image_chenghznagjiemiandengjijiantou", "Image_chenghznagjiemianggongjilijiantou",
                             "BitmapFontLabel_chengzhnagjiemiandengjihoumianshuzi",
                             "BitmapFontLabel_chengzhnagjiemiandengjihoumianshuzi_0"}) {
        Node* node = page->findDescendantByName(name);
        if (!node)
            continue;
        // The two names that begin with "I" are the arrow images, which open to full width; the
        // others are number labels and rest at 0.58.
        const bool arrow = name[0] == 'I';
        node->setScaleX(0);
        node->runAction(Sequence::create(DelayTime::create(0.8f), ScaleTo::create(0.2f, arrow ? 1.0f : 0.58f)));
    }
    // An earlier countdown is stopped first; otherwise it would clear the flag in the middle of
    // this effect. The tag is the figure's number, used here for an action and not for a child.
    stopActionByTag(kFigureTag);
    Action* finish = Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { m_effectRunning = false; }));
    finish->setTag(kFigureTag);
    runAction(finish);
}

void GrowScene::showLevelUp5Effect(Node* page) {
    Node* leaf = page ? page->findDescendantByName("Image_leaf_big") : nullptr;
    if (!leaf)
        return;
    m_effectRunning = true;
    GameSound::getInstance()->playEffect("sound/ogg/Evolve.ogg");
    const int hero = page->getTag();
    // Read after the raise, so a hero who has just reached level 5 gets 5 / 5 = grade 1.
    const int highest = toReal(GlobalData::getInstance()->getPlayerData(hero).highestLevel);
    Node* figure = leaf->getChildByTag(kFigureTag);
    // Captures by value, because it runs about 2.4 seconds later, when this method's locals are
    // gone.
    const auto swapFigure = [leaf, hero, highest] {
        leaf->removeAllChildren();
        // Clamped to the last grade, so a high level cannot index past the position table.
        const size_t grade = static_cast<size_t>(std::min(highest / 5, kGradeCount - 1));
        const Vec2 place = GCD_GROWSCENE_ARMATURE_POS[static_cast<size_t>(hero - 1)][grade];
        if (Hero* next = Hero::createHero(hero, highest)) {
            next->setPosition(place);
            next->play(Hero::kWin);
            // The new figure takes the old one's tag, which is how showLevelUpEffect finds it
            // afterwards.
            leaf->addChild(next, {}, GrowScene::kFigureTag);
        }
        ParticleSystem* shine = ParticleSystem::create("jizhong.plist");
        shine->setTexture(TextureCache::getInstance()->addImage("jizhong.png"));
        shine->setScale(2.0f);
        shine->setPosition(place + Vec2(0, 120));
        shine->setAutoRemoveOnFinish(true);
        leaf->addChild(shine);
        for (const char* smoke : {"yanwu03", "yanwu02"}) {
            ParticleSystem* puff = ParticleSystem::create(std::string(smoke) + ".plist");
            puff->setTexture(TextureCache::getInstance()->addImage(std::string(smoke) + ".png"));
            puff->setPosition(place + Vec2(0, 120));
            puff->setAutoRemoveOnFinish(true);
            leaf->addChild(puff);
        }
        leaf->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([leaf, place] {
                                             ArmatureDataManager::getInstance()->addArmatureFileInfo(
                                                 "shengjitexiao.ExportJson");
                                             Armature* rise = Armature::create("shengjitexiao");
                                             if (!rise)
                                                 return;
                                             rise->setAnchorPoint({0.5f, 0.5f});
                                             rise->setPosition(place + Vec2(65, -42));
                                             rise->play("shengjitexiao", Armature::Loop::Once);
                                             leaf->addChild(rise, -1);
                                         })));
    };
    if (figure) {
        std::vector<Action*> rocks;
        // Four swings of 0.3 seconds make 1.2 seconds, so the old figure has stopped rocking
        // before it is replaced.
        for (int k = 0; k < 4; ++k) {
            rocks.push_back(RotateTo::create(0.15f, 15));
            rocks.push_back(RotateTo::create(0.15f, -15));
        }
        figure->runAction(Sequence::create(rocks));
    }
    // The leaf grows for 0.2 seconds, holds for 2.2, swaps the figure at 2.4, and is back at its
    // own size at 4.1, when the flag clears.
    leaf->runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f), DelayTime::create(1.2f), DelayTime::create(1.0f),
                                     CallFunc::create(swapFigure), DelayTime::create(1.5f), ScaleTo::create(0.2f, 1.0f),
                                     CallFunc::create([this] { m_effectRunning = false; })));
}
