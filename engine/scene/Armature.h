#pragma once

#include "engine/core/Node.h"
#include "engine/media/ArmatureData.h"

#include <functional>

namespace engine {

/// The end of each round of a looping movement is `LoopComplete`; only a movement played once ends with `Complete`.
enum class MovementEventType { Start, Complete, LoopComplete };

/// An animated figure from a registered animation file.
/// Game flows wait for its events, so missing art must not stall them: an unknown figure shows as a placeholder, and an
/// unknown movement holds the rest pose for `kStandInSeconds` and sends its events like any other. Both are logged.
class Armature : public Node {
public:
    enum class Loop { AsDefined, Once, Forever };
    using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string& movement)>;
    using FrameEventCallback = std::function<void(Armature*, const std::string& event)>;

    static constexpr float kStandInSeconds = 0.5f;

    static Armature* create(const std::string& name) { return createObject<Armature>(name); }
    /// Takes the figure's size and anchor. Stands in its rest pose until a movement is played.
    bool init(const std::string& name);

    [[nodiscard]] const std::string& getArmatureName() const { return m_data->name; }
    [[nodiscard]] bool hasMovement(const std::string& name) const { return m_data->movements.count(name) > 0; }

    /// From its beginning, replacing the current one without an end event. `Start` comes with the first step.
    void play(const std::string& movement, Loop loop = Loop::AsDefined);
    /// Holds the pose; no more events come.
    void stop();
    /// Holds the current movement at a frame, counted at the figure's frame rate.
    void gotoAndPause(int frame);
    [[nodiscard]] bool isPlaying() const { return m_playing; }
    /// The one played last, also after its end.
    [[nodiscard]] const std::string& getCurrentMovement() const { return m_movementName; }

    /// The callbacks may play another movement or remove the figure.
    void setMovementEventCallback(MovementCallback callback) { m_onMovementEvent = std::move(callback); }
    void setFrameEventCallback(FrameEventCallback callback) { m_onFrameEvent = std::move(callback); }

    void onEnter() override;

protected:
    void draw(DrawList& list, const Transform& toWorld, Color4B tint) override;

private:
    void advance(float dt);
    /// Each returns whether the same run of the movement is still going after its callbacks.
    bool notify(MovementEventType type);
    bool sendDueFrameEvents();
    [[nodiscard]] bool isStillOn(unsigned run) const { return run == m_run && isRunning(); }

    std::shared_ptr<const ArmatureData> m_data;
    bool m_isPlaceholder = false;
    const Movement* m_movement = nullptr;
    std::string m_movementName;
    double m_time = 0;
    size_t m_nextEvent = 0;
    unsigned m_run = 0;
    bool m_playing = false;
    bool m_started = false;
    bool m_looping = false;
    MovementCallback m_onMovementEvent;
    FrameEventCallback m_onFrameEvent;
};

} // namespace engine
