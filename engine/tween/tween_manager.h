// Target-bound tweens: move, scale, rotate, colour, fade, value, jump, shake and sequences.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/tween/ease.h"

namespace engine {

class Node;
class SpriteRenderer;
class TextMesh;
class Image;
class UiText;
class CanvasGroup;
class RectTransform;

// One animation. Builder calls return the tween itself. A tween reads its start value when it first
// runs (after its delay), so tweens queued in a sequence start from where the previous one ended.
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    virtual ~Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool ignoreTimeScale);  // true: runs on unscaled time
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    // Stops it; with complete, jumps to the end value and runs the completion callback first.
    void Kill(bool complete = false);
    bool active() const;
    float duration() const;
    const Node* target() const;

    struct State;
    explicit Tween(std::shared_ptr<State> state);
    const std::shared_ptr<State>& state() const { return state_; }

  protected:
    std::shared_ptr<State> state_;
};

using TweenPtr = std::shared_ptr<Tween>;

// Steps in order (Append), alongside the last appended step (Join), pauses and callbacks. A step keeps
// its own delay but runs on the sequence's clock; the sequence's time is linear, so its ease is unused.
// Give a tween its settings before adding it: its length is taken when it is added.
class Sequence : public Tween {
  public:
    using Tween::Tween;
    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& Insert(float atSeconds, const TweenPtr& tween);
};

using SequencePtr = std::shared_ptr<Sequence>;

// Owns every running tween; the engine steps it once per frame after the behaviours' Update. A tween
// created before that step advances by the frame's whole delta in it; one created in a tween callback
// starts in the next frame. Every Update first writes all values, then runs the callbacks (OnUpdate,
// OnComplete, sequence callbacks) in the order the tweens were created, skipping those of tweens killed
// meanwhile. A tween ends once its time is within 1e-5 s of its duration, so float sums of frame deltas
// do not cost an extra frame; its last step writes exactly the end value.
class TweenManager {
  public:
    explicit TweenManager(Random& random);
    ~TweenManager();

    TweenPtr Move(Node& node, Vec3 worldTo, float duration);
    TweenPtr LocalMove(Node& node, Vec3 localTo, float duration);
    TweenPtr Scale(Node& node, Vec2 to, float duration);
    // Turns the shorter way round to the world angle.
    TweenPtr Rotate(Node& node, float worldDegTo, float duration);
    // Turns the local angle literally from its value to localDegTo (several turns if asked).
    TweenPtr LocalRotate(Node& node, float localDegTo, float duration);
    // Hops of jumpPower height (in time, each hop a parabola) while the ease carries it to worldTo.
    TweenPtr Jump(Node& node, Vec3 worldTo, float jumpPower, int numJumps, float duration);
    TweenPtr LocalJump(Node& node, Vec3 localTo, float jumpPower, int numJumps, float duration);
    // Random offsets of the local position (or scale) fading out over the duration, ending where it began.
    // About vibrato offsets per second; a shake runs on linear time, whatever its ease.
    TweenPtr ShakePosition(Node& node, float duration, float strength, int vibrato = 10);
    TweenPtr ShakeScale(Node& node, float duration, float strength, int vibrato = 10);
    TweenPtr AnchorPos(RectTransform& rect, Vec2 to, float duration);

    TweenPtr Color(SpriteRenderer& sprite, engine::Color to, float duration);
    TweenPtr Color(TextMesh& text, engine::Color to, float duration);
    TweenPtr Color(Image& image, engine::Color to, float duration);
    TweenPtr Color(UiText& text, engine::Color to, float duration);
    TweenPtr Fade(SpriteRenderer& sprite, float alpha, float duration);
    TweenPtr Fade(TextMesh& text, float alpha, float duration);
    TweenPtr Fade(Image& image, float alpha, float duration);
    TweenPtr Fade(UiText& text, float alpha, float duration);
    TweenPtr Fade(CanvasGroup& group, float alpha, float duration);

    // A number driven through a getter and setter; target (optional) binds it for Kill and destruction.
    // The int form counts: between the ends it shows the eased value rounded toward `to`.
    TweenPtr Value(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                   const Node* target = nullptr);
    TweenPtr Value(std::function<int()> getter, std::function<void(int)> setter, int to, float duration,
                   const Node* target = nullptr);

    SequencePtr CreateSequence(const Node* target = nullptr);

    // Kills every tween bound to target, sequence steps included; with complete, each jumps to its end
    // first. Answers how many.
    int Kill(const Node* target, bool complete = false);
    // Kills every tween but those bound to a node that spare (optional) answers true for.
    void KillAll(const std::function<bool(const Node*)>& spare = {});
    bool IsTweening(const Node* target) const;
    size_t activeCount() const;  // running tweens, sequence steps included

    void Update(float deltaTime, float unscaledDeltaTime);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
