/*
 * Builds the table that ties each type name of a layout document to a factory reader and an
 * ordered list of properties. Work runs in two phases: the readers turn JSON into plain values
 * held by closures, and those closures later create the node and call its setters without needing
 * the JSON. `makeKinds` joins shared property lists with `operator+`, so the order of the lists in
 * a row is the order in which setters run. `nodeKinds` builds the table once and hands out the
 * same one afterwards.
 */
#include "engine/ui/document/NodeKinds.h"

#include "engine/media/ArmatureDataManager.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/document/LayoutValues.h"

namespace engine::ui {
namespace {

using Property = NodeKind::Property;
using Properties = std::vector<Property>;

// Takes the left list by value, so the shared lists in `makeKinds` stay unchanged however many
// rows use them. In a chain such as `node + widget + text` the right-hand properties land behind
// the left-hand ones; duplicates are not merged.
Properties operator+(Properties first, const Properties& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// `read` turns the member into a value, which `apply` later hands to a node of class `T`.
template <class T, class Read, class Apply>
Property makeProperty(std::string_view name, Read read, Apply apply) {
    // Both lambdas copy what they need, because they outlive this call. `value` is computed when
    // the inner lambda is made, so a bad member shows up while reading, not when the setter runs.
    // The `static_cast` is unchecked: a property may only be listed for types that are a `T` or
    // derive from it. `std::invoke` lets `apply` be a member function pointer or a lambda.
    return {name, [=](const JsonValue& member) -> NodeKind::Setter {
                return [apply, value = read(member)](Node& node) { std::invoke(apply, static_cast<T&>(node), value); };
            }};
}

// Deduces the value type from the setter, and the decay strips references and const: a setter
// taking `const std::string&` reads a `std::string`. `T` becomes the class that declares the
// setter, which may be a base of the one named at the call.
template <class T, class Value>
Property property(std::string_view name, void (T::*setter)(Value)) {
    return makeProperty<T>(name, readValue<std::decay_t<Value>>, setter);
}

// One JSON member feeds a loader with two parameters, the name and its source, so the
// single-argument `property` does not fit here.
template <class T>
Property picture(std::string_view name, void (T::*load)(const std::string&, TextureSource)) {
    return makeProperty<T>(name, readValue<PictureName>, [load](T& node, const PictureName& named) {
        std::invoke(load, node, named.name, named.source);
    });
}

/// `words` are in the order of the enumerators.
template <class T, class Enum>
Property choice(std::string_view name, void (T::*setter)(Enum), const std::vector<std::string_view>& words) {
    // What `readChoice` returns is cast straight to the enumerator, so changing the order of the
    // words or of the enum changes what existing documents mean. The vector is copied into the
    // lambda but its string views are not deep copies; the words must be literals or live as long
    // as the table.
    const auto read = [words](const JsonValue& member) { return static_cast<Enum>(readChoice(member, words)); };
    return makeProperty<T>(name, read, setter);
}

// `Number` comes from the setter while the limits stay plain ints, so the same helper serves float
// and integer setters. The limits are checked in the reading phase.
template <class T, class Number>
Property ranged(std::string_view name, void (T::*setter)(Number), int lowest, int highest) {
    const auto read = [=](const JsonValue& member) { return member.requireInRange<Number>(lowest, highest); };
    return makeProperty<T>(name, read, setter);
}

// Keeps one range, 1 to 512, for the font sizes of buttons, text fields and system-font text.
template <class T>
Property fontSize(void (T::*setter)(float)) {
    return ranged("fontSize", setter, 1, 512);
}

// Has the signature of a factory reader but ignores the JSON, so it can stand in a table row
// directly or be called from another reader.
template <class T>
NodeKind::Factory plain(const JsonValue&) {
    return [] { return createObject<T>(); };
}

// A sprite without "image" is made empty. Otherwise the choice between sheet frame and file is
// settled while reading, but the picture itself is only fetched when the factory runs.
NodeKind::Factory readSprite(const JsonValue& node) {
    if (!node["image"].exists())
        return plain<Sprite>(node);
    return [image = readValue<PictureName>(node["image"])] {
        return image.source == TextureSource::Frame ? Sprite::createWithSpriteFrameName(image.name)
                                                    : Sprite::create(image.name);
    };
}

NodeKind::Factory readParticle(const JsonValue& node) {
    return [file = node["file"].require<std::string>()] { return ParticleSystem::create(file); };
}

NodeKind::Factory readArmature(const JsonValue& node) {
    const auto file = node["file"].require<std::string>();
    const auto name = node["armature"].require<std::string>();
    // Without a movement the string is empty and the factory never calls `play`; "loop" is then
    // still read but has no effect.
    const auto movement = node["movement"].valueOr<std::string>("");
    // Three outcomes: an absent "loop" keeps `AsDefined`, true gives `Forever` and false gives
    // `Once`. A plain bool could not tell absent from false.
    auto loop = Armature::Loop::AsDefined;
    if (node["loop"].exists())
        loop = node["loop"].require<bool>() ? Armature::Loop::Forever : Armature::Loop::Once;
    return [=] {
        // Registered once and left so: the same layout may be loaded again and again.
        if (!ArmatureDataManager::getInstance()->hasArmatureFileInfo(file))
            ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
        // The figure is created by name alone, so the file that defines it has to be registered
        // before this line.
        Armature* figure = Armature::create(name);
        if (!movement.empty())
            figure->play(movement, loop);
        return figure;
    };
}

// The font is set inside the factory, hence before any property, so the "text" property reaches a
// node that already has its font.
NodeKind::Factory readTextBMFont(const JsonValue& node) {
    return [font = node["font"].require<std::string>()] {
        TextBMFont* text = TextBMFont::create();
        text->setFntFile(font);
        return text;
    };
}

// `setCharMap` needs the file, both cell sizes and the first character together, so four members
// are read here rather than applied one by one.
NodeKind::Factory readTextAtlas(const JsonValue& node) {
    const auto file = node["font"].require<std::string>();
    const int width = node["cellWidth"].requireInRange(1, Image::kMaxSide);
    const int height = node["cellHeight"].requireInRange(1, Image::kMaxSide);
    const char first = readValue<char>(node["firstCharacter"]);
    return [=] {
        TextAtlas* text = TextAtlas::create();
        text->setCharMap(file, width, height, static_cast<char32_t>(first));
        return text;
    };
}

// Lists members whose reader is empty, so a row still names everything its type accepts. Code
// walking the properties must test `read` first: calling an empty `std::function` throws.
Properties readByFactory(const std::vector<std::string_view>& names) {
    Properties properties;
    for (const std::string_view name : names)
        properties.push_back({name, nullptr});
    return properties;
}

// Accepts a number or a vector: 0.5 becomes (0.5, 0.5), while a member that is not a number goes
// on to the `Vec2` reader.
Vec2 readScale(const JsonValue& member) {
    const auto uniform = member.as<float>();
    return uniform ? Vec2(*uniform, *uniform) : readValue<Vec2>(member);
}

std::vector<NodeKind> makeKinds() {
    // Spelling out `Node` and `Vec2` for "position" fixes the setter's parameter type, which
    // deduction could not do for an overloaded name.
    const Properties node{
        property("tag", &Node::setTag),
        property<Node, Vec2>("position", &Node::setPosition),
        property("anchor", &Node::setAnchorPoint),
        property("size", &Node::setContentSize),
        makeProperty<Node>("scale", readScale, [](Node& target, Vec2 scale) { target.setScale(scale.x, scale.y); }),
        property("rotation", &Node::setRotation),
        property("visible", &Node::setVisible),
        property("opacity", &Node::setOpacity),
        property("color", &Node::setColor),
        property("cascadeOpacity", &Node::setCascadeOpacityEnabled),
        property("cascadeColor", &Node::setCascadeColorEnabled),
        property("z", &Node::setLocalZOrder),
    };
    const Properties widget{
        property("touchEnabled", &Widget::setTouchEnabled), property("swallowTouches", &Widget::setSwallowTouches),
        property("enabled", &Widget::setEnabled),           property("bright", &Widget::setBright),
        property("touchSize", &Widget::setMinTouchSize),
    };
    const Properties panel{
        property("backgroundColor", &Layout::setBackgroundColor),
        picture("image", &Layout::setBackgroundImage),
        property("capInsets", &Layout::setCapInsets),
        property("clip", &Layout::setClippingEnabled),
    };
    // Kept apart from `panel` because ListView and PageView take the panel members but offer no
    // "layout".
    const Properties layoutType{choice("layout", &Layout::setLayoutType, {"absolute", "vertical", "horizontal"})};
    const Properties line{
        property("spacing", &Layout::setSpacing),
        choice("gravity", &Layout::setGravity, {"start", "center", "end"}),
    };
    const Properties scrolling{
        choice("direction", &ScrollView::setDirection, {"vertical", "horizontal"}),
        property("bounce", &ScrollView::setBounceEnabled),
        property("inertia", &ScrollView::setInertiaEnabled),
    };
    const Properties image{
        picture("image", &ImageView::loadTexture),
        property("capInsets", &ImageView::setCapInsets),
    };
    // Slider reuses this list and `image`, so it has to be both a `LoadingBar` and an `ImageView`
    // for the casts in `makeProperty` to hold.
    const Properties bar{
        ranged("percent", &LoadingBar::setPercent, 0, 100),
        choice("direction", &LoadingBar::setDirection, {"leftToRight", "rightToLeft"}),
    };
    const Properties slider{
        picture("trackImage", &Slider::loadTrackTexture),
        picture("knobImage", &Slider::loadKnobTexture),
    };
    const Properties checkBox{
        picture("tickImage", &CheckBox::loadTickTexture),
        property("selected", &CheckBox::setSelected),
    };
    const Properties button{
        picture("image", &Button::loadTextureNormal),
        picture("pressedImage", &Button::loadTexturePressed),
        picture("disabledImage", &Button::loadTextureDisabled),
        property("capInsets", &Button::setCapInsets),
        property("pressedScale", &Button::setPressedScale),
        property("font", &Button::setTitleFontName),
        fontSize(&Button::setTitleFontSize),
        property("textColor", &Button::setTitleColor),
        property("text", &Button::setTitleText),
    };
    const Properties text{
        choice("textAlign", &TextWidget::setHorizontalAlignment, {"left", "center", "right"}),
        choice("textVerticalAlign", &TextWidget::setVerticalAlignment, {"top", "center", "bottom"}),
        property("textColor", &TextWidget::setTextColor),
        property("text", &TextWidget::setString),
    };
    // "text" stands last, so the string is handed to a field whose length limit and password mode
    // are already set.
    const Properties field{
        property("font", &TextField::setFontName),
        fontSize(&TextField::setFontSize),
        property("textColor", &TextField::setTextColor),
        property("placeholder", &TextField::setPlaceholder),
        ranged("maxLength", &TextField::setMaxLength, 0, 10000),
        property("password", &TextField::setPasswordEnabled),
        property("text", &TextField::setString),
    };
    // Only for Text. The bitmap and atlas types also have a "font" member, but there their
    // factories read it.
    const Properties systemFont{property("font", &Text::setFontName), fontSize(&Text::setFontSize)};
    const Properties flips{property("flipX", &Sprite::setFlippedX), property("flipY", &Sprite::setFlippedY)};
    const Properties innerSize{property("innerSize", &ScrollView::setInnerContainerSize)};
    const Properties paging{property("threshold", &PageView::setCustomScrollThreshold)};
    const Properties charMap = readByFactory({"font", "cellWidth", "cellHeight", "firstCharacter"});

    // A row may only join lists whose setters belong to the created class or its bases; the
    // compiler does not check this. Order counts too: ScrollView sets its direction before
    // `innerSize`, and Slider its percent before the track and knob pictures.
    return {
        {"Node", plain<Node>, node},
        {"Sprite", readSprite, node + flips + readByFactory({"image"})},
        {"Particle", readParticle, node + readByFactory({"file"})},
        {"Armature", readArmature, node + readByFactory({"file", "armature", "movement", "loop"})},
        {"Panel", plain<Layout>, node + widget + panel + layoutType + line},
        {"ScrollView", plain<ScrollView>, node + widget + panel + layoutType + line + scrolling + innerSize},
        {"ListView", plain<ListView>, node + widget + panel + line + scrolling},
        {"PageView", plain<PageView>, node + widget + panel + paging},
        {"ImageView", plain<ImageView>, node + widget + image},
        {"LoadingBar", plain<LoadingBar>, node + widget + image + bar},
        {"Slider", plain<Slider>, node + widget + image + bar + slider},
        {"CheckBox", plain<CheckBox>, node + widget + image + checkBox},
        {"Button", plain<Button>, node + widget + button},
        {"Text", plain<Text>, node + widget + systemFont + text},
        {"TextBMFont", readTextBMFont, node + widget + text + readByFactory({"font"})},
        {"TextAtlas", readTextAtlas, node + widget + text + charMap},
        {"TextField", plain<TextField>, node + widget + field},
    };
}

} // namespace

// The static is built on the first call, and the language makes that thread-safe. The table is
// never changed afterwards, so references into it stay valid while the program runs.
const std::vector<NodeKind>& nodeKinds() {
    static const std::vector<NodeKind> kinds = makeKinds();
    return kinds;
}

} // namespace engine::ui
