// Toasts: short texts on a plate above everything else.

#include "data/GlobalData.h"

#include "engine/base/Algorithm.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Larger values draw later in a parent, so toasts lie over siblings of the running scene that have
// a lower order.
constexpr int kToastZOrder = 20'000'000;
constexpr Vec2 kAboveCentre{0, 180};
constexpr Vec2 kStackStep{0, 108};

Sprite* createPlate(const std::string& text) {
    Sprite* plate = Sprite::createWithSpriteFrameName("ui_common/weilianwangshi.png");
    // The fade-out runs on the plate alone; cascading is what makes the label fade with it.
    plate->setCascadeOpacityEnabled(true);
    Label* label = Label::createWithSystemFont(text, "Arial", 36);
    label->setPosition({plate->getContentSize().width / 2, plate->getContentSize().height / 2 + 5});
    plate->addChild(label);
    return plate;
}

} // namespace

void GlobalData::addFloatLabel(const std::string& text, Vec2 offset) {
    Director* director = Director::getInstance();
    if (!director->getRunningScene())
        return;
    // The list holds weak references, so plates destroyed along with their scene leave empty
    // entries. These must go first, because the loop below dereferences each entry unchecked.
    eraseIf(m_floatLabels, [](const WeakPtr<Node>& toast) { return !toast.get(); });
    log("addFloatLabel %d", static_cast<int>(m_floatLabels.size()));
    // With no offset, a new toast sits 180 above the centre, and two older ones end up at 288 and
    // 396.
    for (const WeakPtr<Node>& toast : m_floatLabels)
        toast.get()->setPosition(toast.get()->getPosition() + kStackStep);

    Sprite* plate = createPlate(text);
    const Size visible = director->getVisibleSize();
    plate->setPosition(director->getVisibleOrigin() + Vec2{visible.width / 2, visible.height / 2} + kAboveCentre +
                       offset);
    plate->setScale(0.8f);
    director->getRunningScene()->addChild(plate, kToastZOrder);
    m_floatLabels.emplace_back(plate);
    // The callback runs 1.4 seconds after the start (0.2 + 0.1 + 0.6 + 0.5).
    plate->runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.1f, 1.0f), DelayTime::create(0.6f),
                                      FadeOut::create(0.5f),
                                      CallFunc::create([plate] { getInstance()->removeFloatLabel(plate); })));
}

void GlobalData::removeFloatLabel(Node* plate) {
    const size_t countBefore = m_floatLabels.size();
    // A plate that is no longer listed is not touched, so a repeated call does nothing.
    eraseIf(m_floatLabels, [plate](const WeakPtr<Node>& toast) { return toast.refersTo(plate); });
    if (m_floatLabels.size() < countBefore)
        plate->removeFromParent();
}
