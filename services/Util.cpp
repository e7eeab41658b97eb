/*
 * Runs the animations and the click sound that screens share, and gets pictures loaded before they
 * are needed. copyAhead fits the callback parameter of readSheetAhead, so a picture can go from
 * the decoding worker straight on to the renderer.
 */
#include "services/Util.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/actions/Composite.h"
#include "engine/core/actions/Instant.h"
#include "engine/core/actions/Motion.h"
#include "engine/media/SpriteSheet.h"
#include "engine/media/TextureCache.h"
#include "engine/render/Renderer.h"
#include "services/GameSound.h"

using namespace engine;

std::string Util::toStirng(int n) {
    return std::to_string(n);
}

void Util::popView(Node* node) {
    if (!node)
        return;
    // The first ScaleTo starts from this value once the node is shown, so the panel grows from 0.5
    // to 1.06 within 0.1 s.
    node->setScale(0.5f);
    node->setVisible(false);
    node->runAction(Sequence::create(DelayTime::create(0.1f), Show::create(), ScaleTo::create(0.1f, 1.06f),
                                     ScaleTo::create(0.1f, 1.0f), ScaleTo::create(0.1f, 1.03f),
                                     ScaleTo::create(0.1f, 1.0f)));
}

void Util::jellyAction(Node* node, float duration, float a, float b) {
    if (!node)
        return;
    // Only x is set here; the first ScaleTo brings y to `b` from whatever it was, and the even
    // swing starts after that.
    node->setScaleX(a);
    node->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(duration, a, b), ScaleTo::create(duration, b, a))));
}

void Util::playSoundButtonPress() {
    GameSound::getInstance()->playEffect("sound/ogg/SFX_ButtonPress.ogg");
}

void Util::copyAhead(Texture2D* picture) {
    if (Renderer* renderer = Director::getInstance()->getRenderer(); renderer && picture)
        renderer->copyAhead(picture);
}

void Util::readSheetAhead(const std::string& plist, void (*read)(Texture2D*)) {
    TextureCache* textures = TextureCache::getInstance();
    for (const std::string& picture : spriteSheetTextures(plist)) {
        // A cached picture is skipped altogether, so `read` is not called for it.
        if (textures->getTextureForKey(picture))
            continue;
        if (read)
            textures->addImageAsync(picture, read);
        else
            textures->addImageAsync(picture, {});
    }
}
