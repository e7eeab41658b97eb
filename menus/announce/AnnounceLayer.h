#pragma once

#include "engine/ui/TableView.h"
#include "services/BaseViewLayer.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class ImageView;
} // namespace ui
} // namespace engine

/// Shows the current announcement: one picture in a scrolling frame. A new announcement is a new picture, which a
/// resource update can bring, so the program holds no announcement text of its own.
class AnnounceLayer : public BaseViewLayer,
                      public engine::ui::TableViewDataSource,
                      public engine::ui::TableViewDelegate {
public:
    static constexpr int kZOrder = 904;
    static constexpr const char* kLayoutFile = "announcements/announcements.csb";
    static constexpr const char* kContentPicture = "announcements/content_image.png";

    /// The popup of the display's button; built on first use and forgotten when it goes.
    static AnnounceLayer* getInstance();
    /// Only `getInstance` fills it, so the popup the start-up screen builds with `create` is never this one.
    static AnnounceLayer* Instance;
    static AnnounceLayer* create() { return engine::createObject<AnnounceLayer>(); }
    ~AnnounceLayer() override;

    bool init() override;

    int numberOfCellsInTableView(engine::ui::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::ui::TableView* table, int index) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, int index) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

    [[nodiscard]] engine::ui::TableView* getTableView() const { return m_tableView; }

private:
    friend class engine::Creation;
    AnnounceLayer();

    engine::ui::ImageView* m_panel = nullptr;
    engine::ui::Button* m_closeButton = nullptr;
    engine::ui::TableView* m_tableView = nullptr;
    engine::RefPtr<engine::Sprite> m_content;
};
