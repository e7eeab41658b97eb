/*
 * Sends typed text and deletions through the input events and checks what a text field stores,
 * what it displays and which events it reports. A field takes text only while it has the keyboard,
 * which it gets from a tap or from attachKeyboard and loses on return, on being hidden, disabled
 * or removed, or to another field.
 */
#include "engine/ui/TextField.h"
#include "tests/engine/ui/UiTest.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;
using testing::ElementsAre;
using Event = TextField::EventType;

namespace {

class TextFieldTest : public EngineTest {
protected:
    TextFieldTest() {
        field->addEventListener([this](TextField*, Event event) { events.push_back(event); });
    }

    static void type(const std::string& text) { send(InputEvent::typed(text)); }
    static void backspace() { send(InputEvent::deleteBackward()); }

    // The form must be declared before the field, whose initializer adds the field to it.
    Layout* form = place(Layout::create(), scene(), {0, 0, 720, 1280});
    TextField* field = place(TextField::create(), form, {100, 100, 300, 50});
    std::vector<Event> events;
};

TEST_F(TextFieldTest, TakesTextFromATapUntilReturn) {
    // Comes before the tap, so it is dropped.
    type("early");
    tap(centerOf(field));
    // There is nothing to delete yet, so no event follows.
    backspace();
    // The tab is filtered out: this gives "ab", the deletion leaves "a", and the next text adds
    // "c" before its line break ends the input and drops "d".
    type("a\tb");
    backspace();
    type("c\nd");
    type("late");
    EXPECT_EQ(field->getString(), "ac");
    EXPECT_THAT(events,
                ElementsAre(Event::Attach, Event::InsertText, Event::DeleteBackward, Event::InsertText, Event::Detach));
}

TEST_F(TextFieldTest, CountsItsMaximumLengthInCharacters) {
    field->setMaxLength(3);
    field->attachKeyboard();
    type("é小");
    // Two characters are in already, so only the first of these four fits. The "!" then finds the
    // field full and causes no event.
    type("怪xyz");
    type("!");
    EXPECT_EQ(field->getString(), "é小怪");
    // Removes the whole last character, although it takes several bytes.
    backspace();
    EXPECT_EQ(field->getString(), "é小");
    EXPECT_THAT(events, ElementsAre(Event::Attach, Event::InsertText, Event::InsertText, Event::DeleteBackward));

    field->setString("abcdef");
    EXPECT_EQ(field->getString(), "abc");
}

TEST_F(TextFieldTest, ShowsThePlaceholderOrStars) {
    field->setPlaceholder("Secret");
    field->setPasswordEnabled(true);
    // The placeholder stays readable in password mode; stars replace only entered text, one for
    // each character and not for each byte.
    EXPECT_EQ(field->getDisplayedString(), "Secret");
    EXPECT_EQ(field->getString(), "");
    field->setString("pé");
    EXPECT_EQ(field->getDisplayedString(), "**");
    EXPECT_EQ(field->getString(), "pé");
}

TEST_F(TextFieldTest, GivesUpTheKeyboardWhenThePlayerMovesOn) {
    int clicks = 0;
    const Widget* button = addTarget(form, {100, 400, 100, 100}, clicks);
    // Holds the field while it is out of the form; the form's reference goes when the field is
    // removed.
    const RefPtr<TextField> kept = field;
    // Each way must end the input exactly once. Removal comes twice, to show that a field added
    // again can take the keyboard and lose it as before.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"a swallowed touch elsewhere", [&] { tap(centerOf(button)); }},
        {"its form hidden", [&] { form->setVisible(false); }},
        {"disabled", [&] { field->setEnabled(false); }},
        {"removed", [&] { field->removeFromParent(); }},
        {"removed again", [&] { field->removeFromParent(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        events.clear();
        // Undoes what the previous way did, so that the tap can reach the field again.
        form->setVisible(true);
        field->setEnabled(true);
        if (!field->getParent())
            form->addChild(field);
        tap(centerOf(field));
        EXPECT_TRUE(director()->getEventDispatcher()->isTextInputActive());
        leave();
        // Must leave no InsertText event, as the keyboard is gone.
        type("x");
        EXPECT_THAT(events, ElementsAre(Event::Attach, Event::Detach));
        EXPECT_FALSE(director()->getEventDispatcher()->isTextInputActive());
    }
}

TEST_F(TextFieldTest, OnlyOneFieldHasTheKeyboard) {
    TextField* other = place(TextField::create(), form, {100, 200, 300, 50});
    other->attachKeyboard();
    field->attachKeyboard();
    type("mine");
    EXPECT_EQ(field->getString(), "mine");
    EXPECT_FALSE(other->hasKeyboard());
}

TEST_F(TextFieldTest, ALongTextStaysInsideTheField) {
    field->attachKeyboard();
    type(std::string(60, 'W'));
    const Screenshot shot;
    // The form lies at the origin, so the field's box in it is also its box on the screen. Equal
    // counts in the box and in the wider strip mean no glyph is drawn outside; the check for more
    // than 0 rules out a field that drew nothing.
    const int inside = shot.count(colors::White, field->getBoundingBox());
    EXPECT_GT(inside, 0);
    EXPECT_EQ(shot.count(colors::White, {0, 0, 720, 300}), inside);
}

} // namespace
