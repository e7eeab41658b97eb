#pragma once

#include "engine/core/Scene.h"
#include "engine/scene/LayerColor.h"
#include "menus/LayerManager.h"
#include "services/assets/AssetsDownloadView.h"

#include <mutex>
#include <vector>

namespace engine {
class HttpClient;
class ParticleSystem;
class Label;
class Texture2D;
struct HttpResponse;
namespace ui {
class Button;
class ImageView;
class LoadingBar;
} // namespace ui
} // namespace engine

/// The start-up screen, the first child of the one scene. It waits for the new-version check and the resource
/// update, then loads the configuration and the world map's textures behind a bar while the map builds beneath,
/// and at last offers the start button, which removes the screen and uncovers the map.
class WelcomeViewLayer : public engine::LayerColor, public AssetsProgressOwner {
public:
    static constexpr int kTag = 724124;
    static constexpr int kZOrder = 1000000;
    static constexpr int kMapTag = LayerManager::kMapTag;
    static constexpr int kAnnounceTag = 888;
    static constexpr int kUpdatePromptZOrder = 100;
    static constexpr int kCoverZOrder = 10;
    static constexpr int kIdleWatcherZOrder = 1000;
    static constexpr const char* kLayoutFile = "WelcomeView/WelcomeView.csb";

    enum State { kChecking = 1, kLoading = 2, kReady = 3 };

    /// Set once the new-version check is over: no prompt, or the prompt has closed.
    static bool m_requestNewVersionDone;

    /// The one scene of the run, holding this screen.
    static engine::Scene* scene();
    static WelcomeViewLayer* create() { return engine::createObject<WelcomeViewLayer>(); }
    ~WelcomeViewLayer() override;

    /// Wakes the feature managers and reads the configuration files; only the first call does anything.
    static void loadConfig();
    /// The pictures and figures the loading keeps for the whole run: the elements of the screens outside a level and
    /// the diamond's glint.
    static void loadSharedArt();

    /// Asks the host to remind the player when the energy is full again.
    static void AddPowerFullNotification();
    /// 0 when it is full now.
    [[nodiscard]] static int GetRecoveryFullPowerMinutes();

    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    void onKeyReleased(engine::KeyCode key) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    void OnUpdateAssetsProgress(double total, double done) override;
    void createMenuSceneMapNotification(engine::Ref* object);
    void loadingCallBack(engine::Texture2D* texture);

    void requestNewVersion();
    void onHttpGetNewVersionInfoCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    void clickBtnStartCallback();
    void moreGame();
    void gameHelp();
    void aboutGame();

    /// The bar after `loaded` of `textures` pictures: never 100, which only the map's last chunk reaches.
    [[nodiscard]] static float texturePercent(int loaded, int textures, int maps, int base);
    /// The bar after `chunks` map chunks, once `loaded` pictures are in.
    [[nodiscard]] static float chunkPercent(int chunks, int loaded, int textures, int maps, int base);

    [[nodiscard]] int getState() const { return m_state; }
    [[nodiscard]] int getProgressBase() const { return m_progressBase; }
    /// The bar's percentage; -1 without a bar.
    [[nodiscard]] float getProgressPercent() const;

private:
    void StartUpdateAssets();
    void startLoading();
    void buildLayout();
    void arrangeButtonRow();
    void updateLayerInfo();
    void updateHintLabelInfo();
    void setBtnvisible(bool visible);
    void setProgressBarVisible(bool visible);
    void setProgress(float percent);
    void setArrowPosition(float percent);

    int m_mapCount = 0;
    engine::RefPtr<AssetsDownloadView> m_assetsView;
    int m_builtChunks = 0;
    engine::LayerColor* m_coverLayer = nullptr;
    engine::ui::Button* m_startButton = nullptr;
    engine::Node* m_startSprite = nullptr;
    engine::ui::Button* m_moreButton = nullptr;
    engine::ui::Button* m_helpButton = nullptr;
    engine::ui::Button* m_aboutButton = nullptr;
    int m_textureTotal = 0;
    int m_texturesLoaded = 0;
    std::mutex m_loadMutex;
    engine::ui::LoadingBar* m_loadingBar = nullptr;
    engine::Node* m_barParticle = nullptr;
    engine::ui::ImageView* m_barFrame = nullptr;
    engine::ui::ImageView* m_barArrow = nullptr;
    engine::Label* m_hintLabel = nullptr;
    int m_progressBase = 0;
    int m_state = kChecking;
    std::vector<engine::ui::Button*> m_buttonRow;
};
