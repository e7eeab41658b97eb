/*
 * Fills in the winner's form, submits it and checks whether it closes. An accepted form leaves the
 * scene, posts one notification, stores name and phone number and adds one to a stored counter; a
 * refused one stays and shows its error text. The fixture collects the notifications, so a test
 * can tell a closing from a refusal.
 */
#include "features/lottery/ZorvelGKLayer.h"

#include "data/Notifications.h"
#include "engine/base/RefPtr.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"

#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class ZorvelGKLayerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        data();
        // Each notification adds one entry, true when it carried an object, so the vector shows
        // both how often the form closed and what it sent along.
        NotificationCenter::getInstance()->addObserver(
            scene(), [this](Ref* object) { m_closings.push_back(object != nullptr); },
            kDidRemoveLotteryViewNotification);
    }
    static ZorvelGKLayer* openForm() {
        ZorvelGKLayer* form = ZorvelGKLayer::create();
        EXPECT_NE(form, nullptr);
        scene()->addChild(form);
        return form;
    }
    // The field is emptied first, so the inserted text is its whole content even after earlier
    // typing.
    static void type(ui::TextField* field, const std::string& text) {
        field->setString("");
        field->insertText(text);
    }

    std::vector<bool> m_closings;
};

} // namespace

// The form is left only with a name of four bytes or more and a phone number of exactly eleven digits.
TEST_F(ZorvelGKLayerTest, OnlyAValidNameAndPhoneNumberCloseTheForm) {
    struct Case {
        const char* name;
        const char* phone;
        bool accepted;
    };
    // Length is counted in bytes: two Chinese characters take six in UTF-8 and pass, while "Ann"
    // has three and fails. The last two numbers are eleven characters long but hold ten digits, so
    // a plain length check would let them through.
    const Case cases[] = {
        {"Ann", "13800138000", false},  {"Anna", "13800138000", true},   {"李雷", "13800138000", true},
        {"Anna", "1380013800", false},  {"Anna", "138001380001", false}, {"Anna", "1380013800 ", false},
        {"Anna", "+3800138000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.phone);
        m_closings.clear();
        clearLog();
        // The counter grows with each accepted case, so it is read anew and compared as a
        // difference.
        const int won = store()->getIntegerForKey("Owned_RandomID_67", 0);
        // Kept past its closing, to look at it.
        const RefPtr<ZorvelGKLayer> form(openForm());
        type(form->getNameField(), c.name);
        type(form->getPhoneField(), c.phone);
        form->sendUserInfo();
        stepFrames(1);
        EXPECT_EQ(form->getParent() == nullptr, c.accepted);
        EXPECT_EQ(m_closings, c.accepted ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(store()->getIntegerForKey("Owned_RandomID_67", 0), won + (c.accepted ? 1 : 0));
        EXPECT_EQ(countLogged(c.phone), 0) << "the log holds no phone number";
        EXPECT_EQ(countLogged(c.name), 0) << "nor a name";
        if (c.accepted) {
            EXPECT_EQ(store()->getStringForKey("Full_Name"), c.name);
            EXPECT_EQ(store()->getStringForKey("PhoneNO"), c.phone);
            EXPECT_EQ(data()->server.phoneNO, c.phone);
            EXPECT_EQ(countLogged("updateUserData = 5"), 1);
        } else {
            EXPECT_TRUE(form->getErrorText()->isVisible());
            // A refused form is still on the scene and would otherwise lie there during the next
            // case.
            form->removeFromParent();
        }
    }
}

// The winner cannot walk away from the prize by accident: the back key does nothing, and the last edit counts.
TEST_F(ZorvelGKLayerTest, TheBackKeyLeavesTheFormOpenAndTheLastEditDecides) {
    const RefPtr<ZorvelGKLayer> form(openForm());
    type(form->getNameField(), "Anna");
    type(form->getPhoneField(), "13800138000");
    pressBack();
    stepFrames(1);
    EXPECT_NE(form->getParent(), nullptr);
    // Leaves ten digits, so the number that was valid a moment ago must now be refused. Putting
    // the 0 back makes it eleven again.
    form->getPhoneField()->deleteBackward();
    form->sendUserInfo();
    stepFrames(1);
    EXPECT_NE(form->getParent(), nullptr);
    EXPECT_TRUE(m_closings.empty());
    form->getPhoneField()->insertText("0");
    form->sendUserInfo();
    stepFrames(1);
    EXPECT_EQ(form->getParent(), nullptr);
}
