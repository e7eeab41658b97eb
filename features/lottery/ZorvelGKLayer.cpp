/*
 * Runs the prize-claim form from layout to closing. The text listeners set in init refresh one
 * validity flag per field, and the OK button leads to sendUserInfo, which tests those flags before
 * it copies the field texts into the game state and the store. That path ends in closeCallback,
 * which announces the closing before the base class does its part.
 */
#include "features/lottery/ZorvelGKLayer.h"

#include "data/GlobalData.h"
#include "data/LotteryData.h"
#include "data/Notifications.h"
#include "engine/base/Boxed.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "services/AboveDisplay.h"
#include "services/Util.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr std::size_t kShortestName = 4;
constexpr std::size_t kPhoneDigits = 11;

} // namespace

ZorvelGKLayer* ZorvelGKLayer::getInstance() {
    if (!Instance)
        Instance = create();
    return Instance;
}

ZorvelGKLayer::~ZorvelGKLayer() {
    // create() can make forms beside the shared one, so the pointer is cleared only by the form it
    // names. Otherwise the end of a second form would make getInstance build another while the
    // first still lives.
    if (Instance == this)
        Instance = nullptr;
}

bool ZorvelGKLayer::isValidName(const std::string& text) {
    // Counts bytes, not characters: "Anna" passes with 4, "Bob" fails with 3.
    return text.size() >= kShortestName;
}

bool ZorvelGKLayer::isValidPhone(const std::string& text) {
    // The length test also rules out empty text, for which all_of alone would return true.
    return text.size() == kPhoneDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ZorvelGKLayer::init() {
    if (!BaseViewLayer::init())
        return false;
    // The lottery lays the form in its own tree, beneath the heads-up display.
    AboveDisplay::lift(this);
    ui::LoadedLayout* layout = loadPopupLayout(kLayoutFile);
    Node* root = layout ? layout->getChildByName("root") : nullptr;
    Node* panel = root ? root->getChildByName("Image_bg") : nullptr;
    auto* ok = ui::findUnder<ui::Button>(panel, "Button_OK");
    m_error = ui::findUnder<ui::Widget>(panel, "Text_error");
    m_name = ui::findUnder<ui::TextField>(panel, "TextField_name");
    m_phone = ui::findUnder<ui::TextField>(panel, "TextField_phone");
    // One test covers the panel and the four widgets used later without a null check; the shine
    // below is optional decoration.
    if (!panel || !ok || !m_error || !m_name || !m_phone) {
        logWarningf("Lottery", "no prize-claim form: %s cannot be used", kLayoutFile);
        return false;
    }
    Util::popView(panel);
    if (Node* shine = panel->findDescendantByName("Image_shanguang"))
        shine->runAction(RepeatForever::create(RotateBy::create(2, 90)));
    ok->addClickEventListener([this](ui::Widget*) { sendUserInfo(); });
    m_error->setVisible(false);
    m_name->addEventListener([this](ui::TextField* field, ui::TextField::EventType) { textNameEvent(field); });
    m_phone->addEventListener([this](ui::TextField* field, ui::TextField::EventType) { textPhoneEvent(field); });
    return true;
}

void ZorvelGKLayer::onKeyReleased(KeyCode) {}

// Only the lengths are logged: the form holds a real name and phone number.
void ZorvelGKLayer::textNameEvent(ui::TextField* field) {
    const std::string& text = field->getString();
    log("name field: %d bytes", static_cast<int>(text.size()));
    m_nameValid = isValidName(text);
}

void ZorvelGKLayer::textPhoneEvent(ui::TextField* field) {
    const std::string& text = field->getString();
    log("phone field: %d bytes", static_cast<int>(text.size()));
    m_phoneValid = isValidPhone(text);
}

void ZorvelGKLayer::sendUserInfo() {
    // Both flags start false, so a field that was never edited counts as invalid.
    if (!m_nameValid || !m_phoneValid) {
        // A repeated tap stops the running message and starts it again from full transparency; one
        // run lasts 0.5 + 1.5 + 0.5 = 2.5 seconds.
        m_error->stopAllActions();
        m_error->setOpacity(0);
        m_error->runAction(Sequence::create(Show::create(), FadeIn::create(0.5f), DelayTime::create(1.5f),
                                            FadeOut::create(0.5f), Hide::create()));
        return;
    }
    GlobalData* data = GlobalData::getInstance();
    data->server.realName = m_name->getString();
    data->server.phoneNO = m_phone->getString();
    KeyValueStore* store = KeyValueStore::getInstance();
    store->setStringForKey("Full_Name", data->server.realName);
    store->setStringForKey("PhoneNO", data->server.phoneNO);
    store->flush();
    data->updateUserData(UpdateType::LotteryLeft);
    data->addRandomBoxOwnedTimes(kJackpotPrizeId);
    closeCallback();
}

void ZorvelGKLayer::closeCallback() {
    // Holds a reference until the method returns, as an observer of the notification or the base
    // class may drop the last other one.
    const RefPtr<ZorvelGKLayer> keep(this);
    NotificationCenter::getInstance()->postNotification(kDidRemoveLotteryViewNotification,
                                                        BoxedInt::create(kClosedObject));
    BaseViewLayer::closeCallback();
}
