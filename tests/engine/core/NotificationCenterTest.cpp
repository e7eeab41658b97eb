/*
 * Checks which observers a post reaches and in what order, also when the observers or their
 * targets change while it runs. Each observer registered through observe adds its letter to one
 * string, which post clears beforehand and returns.
 */
#include "engine/core/NotificationCenter.h"
#include "engine/base/Boxed.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class NotificationCenterTest : public EngineTest {
protected:
    void observe(
        Ref* target, char letter, std::function<void()> then = [] {}, const std::string& name = "News") {
        center->addObserver(
            target,
            [=](Ref*) {
                // Runs before the letter is added, so an observer that removes itself here still
                // reads its own captures afterwards.
                then();
                heard += letter;
            },
            name);
    }

    std::string post(const std::string& name = "News") {
        heard.clear();
        center->postNotification(name);
        return heard;
    }

    NotificationCenter* center = NotificationCenter::getInstance();
    RefPtr<Ref> a = makeRef<Ref>(), b = makeRef<Ref>(), c = makeRef<Ref>(), d = makeRef<Ref>();
    std::string heard;
};

TEST_F(NotificationCenterTest, ObserversAreKeptByTargetAndName) {
    observe(a, '?');
    // The same target and name again: this one takes the place of the '?' observer.
    observe(a, 'a');
    observe(
        a, 'o', [] {}, "Other");
    observe(b, 'b');
    EXPECT_EQ(post(), "ab");
    center->removeObserver(a, "News");
    EXPECT_EQ(post(), "b");
    EXPECT_EQ(post("Other"), "o");
    center->removeAllObservers(a);
    EXPECT_EQ(post("Other"), "");
}

TEST_F(NotificationCenterTest, ObserversMayComeAndGoDuringAPost) {
    observe(a, 'a', [this] {
        center->removeAllObservers(a);
        center->removeObserver(b, "News");
        // Drops the last reference to a target still waiting in this post, without removing its
        // observer. It must be skipped, and d, added now, is not called before the next post.
        c = nullptr;
        observe(d, 'd');
    });
    observe(b, 'b');
    observe(c, 'c');
    EXPECT_EQ(post(), "a");
    EXPECT_EQ(post(), "d");
}

TEST_F(NotificationCenterTest, NestedPostCarriesItsOwnObject) {
    center->addObserver(
        a,
        [this](Ref* object) {
            const auto* number = dynamic_cast<BoxedInt*>(object);
            if (number)
                center->postNotification("News", BoxedString::create("text"));
            // The nested post has already added "-", and the outer object must still be intact
            // here to give 888.
            heard += number ? std::to_string(number->getValue()) : "-";
        },
        "News");
    center->postNotification("News", BoxedInt::create(888));
    EXPECT_EQ(heard, "-888");
}

} // namespace
