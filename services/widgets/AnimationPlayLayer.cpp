/*
 * Shows one armature movement over a black cover and clears up after itself. `init` puts the layer
 * into the running scene, `loadAnimation` loads the file and starts the movement, and the first
 * event other than a start removes both. The destructor then drops the armature data the file
 * brought in.
 */
#include "services/widgets/AnimationPlayLayer.h"

#include "engine/base/Singleton.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/scene/Armature.h"

using namespace engine;

AnimationPlayLayer::~AnimationPlayLayer() {
    // The manager may already be gone when the layer dies, hence `peek` and the null check.
    if (ArmatureDataManager* armatures = Singleton<ArmatureDataManager>::peek(); armatures && !m_armatureFile.empty())
        armatures->removeArmatureFileInfo(m_armatureFile);
}

bool AnimationPlayLayer::init() {
    if (!initWithColor({0, 0, 0, 255}))
        return false;
    if (Scene* scene = Director::getInstance()->getRunningScene())
        scene->addChild(this, kZOrder);
    return true;
}

void AnimationPlayLayer::loadAnimation(const std::string& armatureName, const std::string& file) {
    // Noted before anything can fail, so the destructor drops the file's data even when no
    // armature could be made.
    m_armatureFile = file;
    ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    Armature* armature = Armature::create(armatureName);
    if (!armature) {
        // This may release the last reference to the layer, so nothing of it is touched
        // afterwards, and the caller should not rely on its pointer after this call.
        removeFromParent();
        return;
    }
    armature->play(armatureName);
    const Size visible = Director::getInstance()->getVisibleSize();
    armature->setPosition(visible.width / 2, visible.height / 2);
    addChild(armature, kArmatureZOrder);
    armature->setMovementEventCallback([this](Armature* figure, MovementEventType type, const std::string&) {
        if (type == MovementEventType::Start)
            return;
        figure->stop();
        // Leaving the scene may drop the last other reference; this one keeps the layer alive
        // until the handler is through.
        const RefPtr<AnimationPlayLayer> keep(this);
        figure->removeFromParent();
        removeFromParent();
    });
}
