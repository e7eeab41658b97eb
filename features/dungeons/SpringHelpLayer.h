#pragma once

#include "engine/base/WeakPtr.h"
#include "services/BaseViewLayer.h"

namespace engine::ui {
class ImageView;
}

/// The rules of the spring dungeon, a page whose words are all in its layout. No screen opens it yet.
class SpringHelpLayer : public BaseViewLayer {
public:
    static constexpr const char* kLayoutFile = "spring_festival/shuoming.csb";
    /// Above the dungeon map.
    static constexpr int kZOrder = 902;

    /// The one page while it lives; a new one after it was closed.
    static SpringHelpLayer* getInstance();
    static SpringHelpLayer* create();

    bool init() override;

private:
    friend class engine::Creation;
    SpringHelpLayer() = default;

    engine::Node* m_root = nullptr;
    engine::ui::ImageView* m_panel = nullptr;

    static engine::WeakPtr<SpringHelpLayer> Instance;
};
