#include "menus/welcome/WelcomeViewLayer.h"

#include "data/GlobalData.h"
#include "engine/base/Log.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/scene/Label.h"
#include "services/GameSound.h"
#include "services/host/HostBridge.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr Color4B kBackdrop{28, 62, 70, 255};
constexpr Color3B kTitleColor{255, 236, 170};
constexpr Color3B kElementColors[] = {{170, 100, 220}, {235, 80, 80}, {110, 200, 90}, {80, 160, 240}, {250, 205, 70}};
constexpr float kTileSide = 72;
constexpr float kTileSpacing = 112;

} // namespace

Scene* WelcomeViewLayer::scene() {
    Scene* scene = Scene::create();
    scene->addChild(create(), kZOrder, kTag);
    return scene;
}

bool WelcomeViewLayer::init() {
    if (!initWithColor(kBackdrop))
        return false;
    GameSound::getInstance()->playBgSound("sound/ogg/music_worldmap.ogg");
    listenToKeys();
    listenToTouches(true);
    addTitle();
    // Kept for the run: the diamonds glitter with it on the board and on the map's buttons.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("zhuangshi.ExportJson");
    return true;
}

void WelcomeViewLayer::addTitle() {
    const Size size = getContentSize();
    const auto addLine = [&](const std::string& text, float fontSize, float height, Color3B color) {
        Label* label = Label::createWithSystemFont(text, "Arial", fontSize);
        label->setPosition(size.pointAt({0.5f, height}));
        label->setColor(color);
        addChild(label);
    };
    addLine(kGameTitle, 104, 0.64f, kTitleColor);
    addLine("Link the colours, win the battle", 34, 0.40f, colors::White);
    addLine("Version " + GlobalData::getInstance()->host.m_version, 24, 0.05f, colors::Gray);

    const auto addBlock = [&](Color3B color, Size block, float offsetX) {
        LayerColor* layer = LayerColor::create(color, block);
        layer->setPosition(size.center() + Vec2(offsetX, 0) - block.center());
        addChild(layer);
        return layer;
    };
    addBlock(kTitleColor, {4 * kTileSpacing, 10}, 0);
    float offsetX = -2 * kTileSpacing;
    for (const Color3B color : kElementColors) {
        addBlock(color, {kTileSide, kTileSide}, offsetX)->setRotation(45);
        offsetX += kTileSpacing;
    }
}

void WelcomeViewLayer::onEnter() {
    LayerColor::onEnter();
    loadConfig();
}

void WelcomeViewLayer::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back)
        return;
    GameSound::getInstance()->playEffect("sound/ogg/SFX_ButtonPress.ogg");
    AddPowerFullNotification();
    HostBridge::call(host::ShowExit);
}

int WelcomeViewLayer::GetRecoveryFullPowerMinutes() {
    const GlobalData* data = GlobalData::getInstance();
    const int missing = std::min(data->getMaxPower(), toHeld(kMaxStock)) - data->getPower();
    return missing <= 0 ? 0 : GD_RECOVERY_MINUTE + 1 + (missing - 1) * GlobalData::getInstance()->recoveryMinutes;
}

void WelcomeViewLayer::AddPowerFullNotification() {
    const int minutes = GetRecoveryFullPowerMinutes();
    engine::log("AddPowerFullNotification = %d", minutes);
    if (minutes != 0)
        HostBridge::call(host::AddPowerFullNotification, minutes);
}
