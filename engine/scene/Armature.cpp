/*
 * Plays a figure's movements and draws its parts in the pose of the moment. `play` sets the state
 * and schedules `advance`, which moves the time on and sends the events; `draw` works the pose out
 * anew from `m_movement` and `m_time`. Callbacks may change any of this in the middle of a step,
 * so `play` and `stop` raise `m_run`, and `advance` gives up once the run it began with is over.
 */
#include "engine/scene/Armature.h"

#include "engine/base/Algorithm.h"
#include "engine/base/Log.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/TextureCache.h"

namespace engine {
namespace {

// Lives as long as the program, since `m_movement` may point to it.
const Movement kStandInMovement{Armature::kStandInSeconds, false, {}, {}};

std::shared_ptr<const ArmatureData> makePlaceholder(const std::string& name) {
    auto data = std::make_shared<ArmatureData>();
    data->name = name;
    PartPose& tile = data->parts.emplace_back().rest;
    tile.image = SpriteFrame::create(TextureCache::getInstance()->getPlaceholder(name));
    data->size = tile.image->getOriginalSize();
    tile.position = data->size.center();
    return data;
}

} // namespace

bool Armature::init(const std::string& name) {
    m_data = ArmatureDataManager::getInstance()->getArmatureData(name);
    m_isPlaceholder = !m_data;
    if (m_isPlaceholder)
        m_data = makePlaceholder(name);
    stop();
    // It may point into the data just replaced.
    m_movement = nullptr;
    setContentSize(m_data->size);
    setAnchorPoint(m_data->anchor);
    return true;
}

void Armature::play(const std::string& movement, Loop loop) {
    const bool known = hasMovement(movement);
    if (!known && !m_isPlaceholder)
        log("missing movement: %s of %s", movement.c_str(), m_data->name.c_str());
    m_movement = known ? &m_data->movements.at(movement) : &kStandInMovement;
    m_movementName = movement;
    m_looping = loop == Loop::AsDefined ? m_movement->loop : loop == Loop::Forever;
    m_time = 0;
    m_nextEvent = 0;
    m_started = false;
    m_playing = true;
    // Sets even a replay of the same movement apart from the run before it.
    ++m_run;
    // Scheduled anew, so the movement starts with the next frame whichever part of this one asked for it.
    unschedule(&Armature::advance);
    schedule(&Armature::advance);
}

// The movement and its time stay, so `draw` goes on showing the pose reached.
void Armature::stop() {
    m_playing = false;
    ++m_run;
    unschedule(&Armature::advance);
}

void Armature::gotoAndPause(int frame) {
    stop();
    // At 24 frames a second, frame 12 is 0.5 seconds; a frame past the end holds the last pose.
    // Without a movement the rest pose stays.
    if (m_movement)
        m_time = std::clamp(static_cast<float>(frame) / m_data->frameRate, 0.0f, m_movement->duration);
}

void Armature::onEnter() {
    // A clean-up takes the timer, but a figure that is added again goes on moving.
    if (m_playing)
        schedule(&Armature::advance);
}

void Armature::advance(float dt) {
    // `Start` goes out before any time is added, once for each `play`, even if the figure leaves
    // and enters again meanwhile.
    if (!std::exchange(m_started, true) && !notify(MovementEventType::Start))
        return;
    m_time += dt;
    // One long step can end several rounds. With a duration of 0.5, a time of 1.1 sends the events
    // left in the round and `LoopComplete`, then does so again at 0.6, and goes on from 0.1.
    // Events due by the end come before the end event.
    while (sendDueFrameEvents() && m_time >= m_movement->duration - kTimeTolerance) {
        if (!m_looping) {
            m_time = m_movement->duration;
            // Stopped before the callback, so that a movement it plays is not stopped again.
            stop();
            notify(MovementEventType::Complete);
            return;
        }
        m_time -= m_movement->duration;
        m_nextEvent = 0;
        if (!notify(MovementEventType::LoopComplete))
            return;
    }
}

// Callback and name are copied before each call, because the callback may replace both.

bool Armature::notify(MovementEventType type) {
    const unsigned run = m_run;
    if (const MovementCallback callback = m_onMovementEvent)
        callback(this, type, std::string(m_movementName));
    return isStillOn(run);
}

bool Armature::sendDueFrameEvents() {
    const unsigned run = m_run;
    while (isStillOn(run) && m_nextEvent < m_movement->events.size() &&
           m_movement->events[m_nextEvent].time <= m_time + kTimeTolerance) {
        // The index moves on before the call, so a callback that plays anew finds its reset to 0
        // untouched. The events must be in order of time, as the loop ends at the first one not
        // yet due.
        const std::string event = m_movement->events[m_nextEvent++].name;
        if (const FrameEventCallback callback = m_onFrameEvent)
            callback(this, event);
    }
    return isStillOn(run);
}

void Armature::draw(DrawList& list, const Transform& toWorld, Color4B tint) {
    struct Placed {
        Transform toWorld;
        Color4B tint;
    };
    std::vector<Placed> placed;
    placed.reserve(m_data->parts.size());
    for (const ArmaturePart& part : m_data->parts) {
        const PartPose pose = m_data->poseOf(placed.size(), m_movement, static_cast<float>(m_time));
        // A parent must stand before its children in the list. Parts without a picture are placed
        // as well, which keeps the indices in step and passes their place and opacity on.
        const Placed parent = part.parent < 0 ? Placed{toWorld, tint} : placed[part.parent];
        placed.push_back({parent.toWorld * Transform::place(pose.position, pose.rotation, pose.scale),
                          parent.tint * Color4B(colors::White, toChannel(pose.opacity))});
        if (pose.image) {
            // The picture is shifted back by its anchor point, so that the anchor falls on the
            // part's position and the part turns about it.
            const Size size = pose.image->getOriginalSize();
            pose.image->draw(list, placed.back().toWorld, {-size.pointAt(part.anchor), size}, placed.back().tint,
                             part.blend);
        }
    }
}

} // namespace engine
