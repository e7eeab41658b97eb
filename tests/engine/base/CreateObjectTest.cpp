/*
 * Checks how createObject and makeRef build counted objects, and who owns the result. Arguments go
 * to the constructor where it takes them, otherwise to init, and an init that returns false yields
 * null. createObject leaves its object to the frame's pool, while makeRef gives it to the returned
 * pointer. The destructor of the shared base counts deaths, which shows when each object is freed.
 */
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

int destroyed = 0;

class Counted : public Ref {
public:
    ~Counted() override { ++destroyed; }
};

// Only its own `create` makes one.
class Sealed final : public Counted {
public:
    static Sealed* create(int start) { return createObject<Sealed>(start); }
    int value;

private:
    // The constructor is private, so createObject can build this class only through this friend.
    friend class engine::Creation;
    explicit Sealed(int start) : value(start) {}
};

// The constructor takes the arguments, then `init()` may still refuse.
class Checked final : public Counted {
public:
    explicit Checked(int start) : value(start) {}
    bool init() { return value >= 0; }
    int value;
};

// The two-phase form: the arguments go to `init`.
class TwoPhase final : public Counted {
public:
    bool init(int start) {
        value = start;
        return start >= 0;
    }
    int value = 0;
};

class CreateObjectTest : public EngineTest {
protected:
    // The counter is global and would carry deaths over from the test before.
    CreateObjectTest() { destroyed = 0; }
};

TEST_F(CreateObjectTest, ArgumentsReachConstructorOrInitAndTheObjectLastsTheFrame) {
    Sealed* sealed = Sealed::create(7);
    const Checked* checked = createObject<Checked>(8);
    const TwoPhase* twoPhase = createObject<TwoPhase>(9);
    ASSERT_TRUE(sealed && checked && twoPhase);
    // 7 + 80 + 900: each digit shows which object got which argument.
    EXPECT_EQ(sealed->value + checked->value * 10 + twoPhase->value * 100, 987);

    // A weak pointer does not keep the object alive, so the one reference counted below is the
    // pool's.
    const WeakPtr<Sealed> watched(sealed);
    EXPECT_EQ(sealed->getReferenceCount(), 1);
    stepFrames();
    EXPECT_TRUE(watched.isDestroyed());
    EXPECT_EQ(destroyed, 3);
}

TEST_F(CreateObjectTest, FailedInitGivesNullAndFreesTheObject) {
    EXPECT_EQ(createObject<Checked>(-1), nullptr);
    EXPECT_EQ(createObject<TwoPhase>(-1), nullptr);
    EXPECT_EQ(makeRef<Checked>(-1), nullptr);
    EXPECT_EQ(destroyed, 3) << "freed at once, not with the frame";
}

TEST_F(CreateObjectTest, MadeRefIsOwnedByThePointerAlone) {
    RefPtr<Sealed> sealed = makeRef<Sealed>(4);
    ASSERT_NE(sealed, nullptr);
    EXPECT_EQ(sealed->value, 4);
    EXPECT_EQ(sealed->getReferenceCount(), 1) << "not in the pool";
    sealed = nullptr;
    EXPECT_EQ(destroyed, 1) << "gone with its pointer, before the frame ends";
}

} // namespace
