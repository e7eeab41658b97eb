#pragma once

#include "services/BaseViewLayer.h"

#include <string>

namespace engine::ui {
class Button;
}

/// The gift of a new version of the game, offered once per version on the first map of a launch: the activity's one
/// reward row and a take button. There is no other way out: no close button, and the back key does nothing. Taking it
/// grants the row and stores the version's mark in one go.
class UpdateGiftViewLayer : public BaseViewLayer {
public:
    static constexpr int kActivity = 5;
    static constexpr int kTag = 8066;
    /// Above the guide's layers (10000): a first launch greets at once, and the guide's mask would otherwise leave
    /// the gift, which holds the map, out of reach.
    static constexpr int kZOrder = 10001;
    static constexpr int kItemSlots = 3;
    static constexpr const char* kLayoutFile = "MainUIView/genxinsongli.csb";

    static UpdateGiftViewLayer* create() { return engine::createObject<UpdateGiftViewLayer>(); }
    /// The popup on screen, made on first use and forgotten when it goes.
    static UpdateGiftViewLayer* getInstance();
    static inline UpdateGiftViewLayer* Instance = nullptr;
    ~UpdateGiftViewLayer() override;

    bool init() override;
    /// The back key is taken, so that nothing beneath hears it, and does nothing.
    void onKeyReleased(engine::KeyCode key) override;
    /// The take button.
    void getCallback();

    /// The stored mark of the version whose gift was taken: "Updated_" and the version text.
    [[nodiscard]] static std::string takenKey();
    [[nodiscard]] static bool isTaken();

    [[nodiscard]] engine::ui::Button* getTakeButton() const { return m_take; }

private:
    friend class engine::Creation;
    UpdateGiftViewLayer();

    void grant();

    engine::Node* m_panel = nullptr;
    engine::ui::Button* m_take = nullptr;
    bool m_taken = false;
};
