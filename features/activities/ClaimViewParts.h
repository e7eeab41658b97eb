#pragma once

#include "data/RecordTypes.h"
#include "data/tables/RewardTables.h"
#include "engine/base/Geometry.h"
#include "engine/base/WeakPtr.h"
#include "engine/ui/Widget.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
namespace ui {
class ImageView;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
} // namespace ui
} // namespace engine

/// What the activity claim views (the kill-boss list, the red envelope, the two stage lists, the sign-in and the
/// update gift) share: how a reward item looks, the fly-ups of a granted item, the fireworks and the refusal of a claim
/// that would take energy or keys to 100. The views stand over the map, where the board's and the level's sheets are
/// not loaded, so every item picture here is also a file of its own name.
namespace claim_view {

using ItemPictures = std::array<const char*, 12>;

/// A shared picture table as the map can show it: the props as files of their own.
constexpr ItemPictures onTheMap(ItemPictures table) {
    table[9] = "confirm/prop_shield.png";
    table[10] = "confirm/prop_bomb.png";
    table[11] = "confirm/prop_pick.png";
    return table;
}

/// Item pictures by activity reward type, as the stage lists and the update gift draw them: the diamond as it looks
/// on the board.
inline constexpr ItemPictures kStageItemPictures = onTheMap(rewardIconPic0);

/// The same for the kill-boss list and the red envelope, whose energy maximum is the energy shop's bolt.
inline constexpr ItemPictures kEnvelopeItemPictures = [] {
    ItemPictures table = kStageItemPictures;
    table[7] = "PowerView/energy2.png";
    return table;
}();

/// A skill reward shows its skill's offer picture, by skill id.
inline constexpr std::array<const char*, 16> kSkillItemPictures{
    "null",
    "confirm/jinenger1.png",
    "confirm/jinenger2.png",
    "confirm/jinenger3.png",
    "confirm/jinenger4.png",
    "confirm/jinenger5.png",
    "confirm/jinenger6.png",
    "confirm/jinenger7.png",
    "confirm/jinenger8.png",
    "confirm/jinenger9.png",
    "confirm/jinenger10.png",
    "confirm/jinenger11.png",
    "confirm/jinenger12.png",
    "confirm/jinenger13.png",
    "confirm/jinenger14.png",
    "confirm/jinenger15.png",
};

/// Item scales by reward type: the props and the blank reward are drawn about as large as a key.
inline constexpr std::array<float, 12> kItemScales{0,     1.0f, 0.54f, 0.54f, 0.7f,  0.7f,
                                                   0.48f, 0.5f, 0.7f,  0.65f, 0.65f, 0.65f};

/// The picture of a reward item; empty for a type or a skill the tables lack, whose slot then stays empty.
[[nodiscard]] std::string itemPicture(const RewardProp& reward, const ItemPictures& pictures);
/// The scale of a type in `scales`; 0 for a type the table lacks.
[[nodiscard]] float itemScale(int type, const std::array<float, 12>& scales = kItemScales);
/// A sprite of the item's picture at that scale, mirrored for keys as every view shows them; null for an unknown item.
[[nodiscard]] engine::Sprite* makeItemSprite(const RewardProp& reward, const ItemPictures& pictures, float scale);
/// Gives the image the item's picture at the picture's own size; false, the image untouched, for an unknown item.
bool loadItemImage(engine::ui::ImageView* image, const RewardProp& reward, const ItemPictures& pictures);

/// How long the fly-up of `makePropItem` lasts: the grant waits for it.
inline constexpr float kFlyUpSeconds = 0.6f;

/// The fly-up of an item whose grant follows it: up and larger, eased, then fading; the sprite removes itself.
/// Answers how long to wait before the grant.
float makePropItem(engine::Node* sprite, float fromScale, float toScale);
/// The fly-up of an item just granted: up and larger over 0.85 s while it fades after half a second.
void flyUpGranted(engine::Node* sprite, float itemScale);
/// The sound and the fireworks of a claim, at `at` in `parent`.
void celebrate(engine::Node* parent, engine::Vec2 at);

/// Refuses, with one toast, a claim whose rewards would bring energy (types 6 and 7) or keys (type 5) to 100 or more.
[[nodiscard]] bool refusesForFullCounters(const std::vector<RewardProp>& rewards);

/// Binds a button's click to an action of its popup, for as long as the popup lives. Null binds nothing.
template <class Popup>
void bindClick(engine::ui::Widget* button, Popup* popup, void (Popup::*action)()) {
    if (!button)
        return;
    const engine::WeakPtr<Popup> self(popup);
    button->addClickEventListener([self, action](engine::ui::Widget*) {
        if (Popup* alive = self.get())
            (alive->*action)();
    });
}

/// A vertical table filling `frame`, whose rows run from the top down.
engine::ui::TableView* addTable(engine::ui::Widget* frame, engine::ui::TableViewDataSource* source,
                                engine::ui::TableViewDelegate* delegate);

/// Drops, as a view goes, the sheet of its own and the textures it leaves behind; at shutdown there may be none.
void releasePictures(const char* sheet, std::initializer_list<const char*> textures);

/// The row's text of the kill-boss list: the configured hint, its first "%d" replaced by the row's count. A hot update
/// can replace the hint, so it is never a format: anything else in it shows as written.
[[nodiscard]] std::string killBossText(const std::string& hint, int count);

} // namespace claim_view
