#pragma once

#include "engine/scene/LayerColor.h"

#include <string>

/// Offers a newer version of the game. Its update button hands the address to the host, which opens the store;
/// either button closes it, and its going ends the start-up screen's version check.
class NewVersionUpdateView : public engine::LayerColor {
public:
    static constexpr const char* kLayoutFile = "WelcomeView/update.csb";

    static NewVersionUpdateView* create() { return engine::createObject<NewVersionUpdateView>(); }
    ~NewVersionUpdateView() override;

    bool init() override;
    void clickCloseBtnCallback();
    void clickOKBtnCallback();

    /// Where the new version is to be had, as the server gave it.
    std::string m_url;
};
