/*
 * Checks the node tree: the order of children, which additions are refused, coordinate conversion,
 * cascading colour and the order of the enter and exit hooks. Plain nodes with one-letter names
 * let a whole child order be compared as a single string. For the hooks, probes write their name
 * and the hook into one shared list, and a probe may also change the tree from inside a hook.
 */
#include "engine/scene/Layer.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

// The hook function has to be set before the node enters a running scene, since calling an empty
// std::function throws.
class Probe : public Node {
public:
    void onEnter() override { hook("enter"); }
    void onEnterTransitionDidFinish() override { hook("entered"); }
    void onExit() override { hook("exit"); }

    std::function<void(const std::string&)> hook;
};

class NodeTest : public EngineTest {
protected:
    static Node* add(Node* parent, const std::string& name, int z = 0, int tag = Node::kNoTag) {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z, tag);
        return node;
    }

    static std::string order(const Node* parent) {
        std::string names;
        for (const Node* child : parent->getChildren())
            names += child->getName();
        return names;
    }

    // Notes each hook and, when its name equals the one given, runs the act afterwards, so hooks
    // set off by the act are listed behind it. The default empty name matches no hook, which is
    // why a null act is not called.
    Probe* probe(const std::string& name, const std::string& when = {}, std::function<void(Node*)> act = nullptr) {
        auto* node = createObject<Probe>();
        node->hook = [=](const std::string& hook) {
            hooks.push_back(name + ' ' + hook);
            if (hook == when)
                act(node);
        };
        return node;
    }

    std::vector<std::string> hooks;
};

TEST_F(NodeTest, ChildrenStayInDrawOrderAndLookupsFollowIt) {
    Node* a = add(scene(), "a", 3, 200);
    Node* b = add(scene(), "b", 1, 200);
    add(scene(), "c", 3);
    add(scene(), "d", -1);
    // Equal z values keep the order of adding, so a comes before c at 3. Tag 200 is shared by a
    // and b, and the lookup returns b because it is drawn earlier.
    EXPECT_EQ(order(scene()), "dbac");
    EXPECT_EQ(scene()->getChildByTag(200), b);

    // Joining z 3 puts b behind its equals. That makes a the first with tag 200, so the removal
    // takes a and leaves b.
    b->setLocalZOrder(3);
    EXPECT_EQ(order(scene()), "dacb");
    scene()->removeChildByTag(200);
    scene()->removeChildByTag(999);
    EXPECT_EQ(order(scene()), "dcb");
    EXPECT_EQ(a->getParent(), nullptr);

    // The search goes down into d, the first child drawn, before it reaches the scene's own b, so
    // the deeper node wins. getChildByName looks at direct children only.
    Node* deep = add(add(scene()->getChildByName("d"), "x"), "b");
    EXPECT_EQ(scene()->findDescendantByName("b"), deep);
    EXPECT_EQ(scene()->getChildByName("x"), nullptr);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(NodeTest, AddChildKeepsPresetsAndRefusesWhatWouldBreakTheTree) {
    Node* root = Node::create();
    Node* view = Node::create();
    view->setLocalZOrder(1000);
    view->setTag(11009);
    root->addChild(view);
    // Three refusals: a node that already has a parent, an ancestor as a child, and null. The
    // refused z and tag of 5 must not be applied either.
    scene()->addChild(view, 5, 5);
    view->addChild(root);
    view->addChild(nullptr);

    EXPECT_EQ(root->getChildByTag(11009), view);
    EXPECT_EQ(view->getLocalZOrder(), 1000);
    EXPECT_EQ(scene()->getChildrenCount() + view->getChildrenCount(), 0);
    EXPECT_EQ(countLogged("addChild refused"), 3);
}

TEST_F(NodeTest, ConvertsThroughAnchorScaleMirrorAndRotation) {
    Node* parent = add(scene(), "parent");
    parent->setPosition(100, 200);
    parent->setRotation(90);
    Node* child = add(parent, "child");
    child->setContentSize({100, 50});
    child->setAnchorPoint({-0.2f, 0.5f});
    child->setScale(-2, 1);
    child->setPosition(10, 0);

    // The anchor lies at (-20, 25). Corner (0, 50) is (20, 25) away from it, mirrored and doubled
    // to (-40, 25), then moved to (-30, 25). The parent's quarter turn makes that (25, 30), and
    // its position gives (125, 230).
    EXPECT_EQ(child->getBoundingBox(), Rect(-230, -25, 200, 50));
    EXPECT_THAT(child->convertToWorldSpace({0, 50}), IsNear({125, 230}));
    EXPECT_THAT(child->convertToNodeSpace({125, 230}), IsNear({0, 50}));

    // A zero scale cannot be inverted. The converted point must then fall outside the child, so
    // that nothing can be hit there.
    parent->setScale(0);
    EXPECT_FALSE(Rect({}, child->getContentSize()).containsPoint(child->convertToNodeSpace({100, 200})));
}

TEST_F(NodeTest, LayerIsPlacedByItsCornerAndScaledAboutItsCentre) {
    Layer* layer = Layer::create();
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->getBoundingBox(), Rect(10, 20, 720, 1280));
    layer->setScale(0.5f);
    // The centre stays at (370, 660), and half of 720 by 1280 around it starts at (190, 340).
    EXPECT_EQ(layer->getBoundingBox(), Rect(190, 340, 360, 640));
}

TEST_F(NodeTest, CascadeSwitchesPassOnOpacityAndColourSeparately) {
    Node* parent = add(scene(), "parent");
    Node* child = add(parent, "child");
    parent->setOpacity(128);
    parent->setColor(colors::Red);
    child->setOpacity(100);
    parent->setCascadeOpacityEnabled(true);
    // 100 * 128 / 255 is 50. The colour stays white until its own switch is on.
    EXPECT_EQ(child->getDisplayedOpacity(), 50);
    EXPECT_EQ(child->getDisplayedColor(), colors::White);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), colors::Red);
}

TEST_F(NodeTest, HooksRunOnceEachEvenWhenTheyChangeTheTree) {
    Probe* parent = probe("parent", "exit", [](Node* self) { self->removeFromParent(); });
    Probe* doomed = probe("doomed");
    // Runs while the parent is still passing the enter on to its children: the sibling removed
    // here must not enter, and the one added must enter exactly once.
    parent->addChild(probe("first", "enter", [&](Node*) {
        doomed->removeFromParent();
        parent->addChild(probe("late"));
    }));
    parent->addChild(doomed);
    EXPECT_TRUE(hooks.empty());

    addToScene(parent);
    parent->removeFromParent();
    EXPECT_THAT(hooks, ElementsAre("first enter", "late enter", "late entered", "parent enter", "first entered",
                                   "parent entered", "first exit", "late exit", "parent exit"));
}

} // namespace
