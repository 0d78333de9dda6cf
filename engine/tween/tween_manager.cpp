// The tween manager: what each kind of tween animates, and the per-frame step with its callbacks.
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui.h"
#include "engine/tween/tween_state.h"

namespace engine {
namespace {

// The int a count-up shows at eased progress e: rounded toward `to`, so it reaches `to` on the way.
int CountAt(int from, int to, float e) {
    // Worked out in double, since a float cannot hold large counts exactly.
    double v = from + static_cast<double>(to - from) * e;
    constexpr double kSlack = 1e-6;  // 0.5 * 100 must show 50, not 51
    // Counting 0 to 10, e = 0.41 gives 4.1 and shows 5; counting 10 to 0 it gives 5.9 and also
    // shows 5.
    return static_cast<int>(to >= from ? std::ceil(v - kSlack) : std::floor(v + kSlack));
}

// Offsets a shake passes through: home, then `vibrato` per second alternating roughly back and forth
// with a strength fading linearly to nothing, then home again.
std::vector<Vec2> ShakePath(Random& random, float duration, float strength, int vibrato) {
    // 10 per second over 0.5 s makes 5 points away from home; a tiny or zero product still makes
    // 2.
    int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    std::vector<Vec2> path{{0, 0}};
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < count; ++i) {
        // With 5 points the reach runs 1, 0.8, 0.6, 0.4 and 0.2 times the strength.
        float reach = strength * (1 - static_cast<float>(i) / static_cast<float>(count));
        path.push_back(Vec2{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)} * reach);
        // Turns by 90 to 270 degrees, so the next point never lies on the same side as the last.
        angle += 180 + random.Range(-90.0f, 90.0f);
    }
    path.push_back({0, 0});
    return path;
}

Vec2 ShakeOffset(const std::vector<Vec2>& path, float t) {
    // The legs take equal time: with 7 points, t = 0.25 gives x = 1.5, halfway from point 1 to
    // point 2.
    float x = t * static_cast<float>(path.size() - 1);
    // At t = 1 x is the last index; the cap keeps i + 1 inside the path.
    size_t i = std::min(static_cast<size_t>(x), path.size() - 2);
    return Lerp(path[i], path[i + 1], x - static_cast<float>(i));
}

// Height above the straight path after linear time t of a jump of `hops` hops.
float HopHeight(float t, float power, int hops) {
    // The whole part of x counts finished hops and the fraction h is the place within the current
    // one. With 2 hops, t = 0.25 gives h = 0.5, where 4 * h * (1 - h) is 1 and the height is the
    // full power.
    float x = t * static_cast<float>(hops);
    float h = x - std::floor(x);
    return power * 4 * h * (1 - h);
}

}  // namespace

// Builds tweens out of three closures: begin reads the start value, apply gets linear and eased
// progress, and finish writes the exact end. The list holds sequence steps as well as
// free-standing tweens, so lookups by target find both.
struct TweenManager::Impl {
    explicit Impl(Random& r) : random(r) {}

    // Borrowed, so it must outlive the manager.
    Random& random;
    std::vector<std::shared_ptr<Tween::State>> tweens;  // in creation order

    // Registers the state at once: a tween runs from the next Update without being started. The
    // target serves to find it again and may be null.
    std::shared_ptr<Tween::State> NewState(const Node* target, float duration) {
        auto s = std::make_shared<Tween::State>();
        s->target = target;
        s->duration = std::max(0.0f, duration);
        tweens.push_back(s);
        return s;
    }

    TweenPtr Make(const Node* target, float duration, std::function<void()> begin,
                  std::function<void(float, float)> apply, std::function<void()> finish) {
        auto s = NewState(target, duration);
        s->begin = std::move(begin);
        s->apply = std::move(apply);
        s->finish = std::move(finish);
        // The list shares ownership with the handle, so dropping the handle does not stop the
        // tween.
        return std::make_shared<Tween>(std::move(s));
    }

    // The common tween: from the value read at start to `to`, along the ease.
    template <class T, class Get, class Set>
    TweenPtr Lerp(const Node* target, float duration, Get get, Set set, T to) {
        // On the heap because begin and apply are separate closures that must see the same value.
        auto from = std::make_shared<T>();
        return Make(
            target, duration, [=] { *from = get(); },
            [=](float, float e) { set(engine::Lerp(*from, to, e)); }, [=] { set(to); });
    }

    template <class Get, class Set>
    TweenPtr Jump(const Node* target, Vec3 to, float power, int hops, float duration, Get get, Set set) {
        // Zero hops would flatten the arc.
        hops = std::max(1, hops);
        auto from = std::make_shared<Vec3>();
        return Make(
            target, duration, [=] { *from = get(); },
            [=](float t, float e) {
                // The path follows the ease while the hops follow linear time, so they last
                // equally long whatever the ease.
                Vec3 p = engine::Lerp(*from, to, e);
                p.y += HopHeight(t, power, hops);
                set(p);
            },
            [=] { set(to); });
    }

    template <class T, class Get, class Set>
    TweenPtr Shake(const Node* target, float duration, float strength, int vibrato, Get get, Set set) {
        // The path is drawn when the tween is made, but home is read when it starts.
        auto path = std::make_shared<const std::vector<Vec2>>(ShakePath(random, duration, strength, vibrato));
        auto home = std::make_shared<T>();
        // Offsets are added to the stored home, not to the current value, so they do not pile up.
        // Changes others make to the value during the shake are overwritten.
        return Make(
            target, duration, [=] { *home = get(); },
            [=](float t, float) { set(*home + T(ShakeOffset(*path, t))); }, [=] { set(*home); });
    }

    template <class C>
    TweenPtr Tint(C& c, engine::Color to, float duration) {
        // The closures keep a plain pointer, so the component must outlive the tween, or the tween
        // be killed first.
        C* p = &c;
        return Lerp(
            &c.node(), duration, [p] { return p->color; }, [p](engine::Color v) { p->color = v; }, to);
    }

    // Writes alpha alone and leaves the other channels to a Tint running beside it. Tint writes
    // alpha too, so of the two the one created later decides it.
    template <class C>
    TweenPtr Fade(C& c, float alpha, float duration) {
        C* p = &c;
        return Lerp(
            &c.node(), duration, [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha);
    }
};

TweenManager::TweenManager(Random& random) : impl_(std::make_unique<Impl>(random)) {}
TweenManager::~TweenManager() = default;

TweenPtr TweenManager::Move(Node& node, Vec3 worldTo, float duration) {
    Node* n = &node;
    return impl_->Lerp(
        n, duration, [n] { return n->position(); }, [n](Vec3 p) { n->SetPosition(p); }, worldTo);
}

TweenPtr TweenManager::LocalMove(Node& node, Vec3 localTo, float duration) {
    Node* n = &node;
    return impl_->Lerp(
        n, duration, [n] { return n->localPosition(); }, [n](Vec3 p) { n->SetLocalPosition(p); }, localTo);
}

TweenPtr TweenManager::Scale(Node& node, Vec2 to, float duration) {
    Node* n = &node;
    return impl_->Lerp(
        n, duration, [n] { return n->localScale(); }, [n](Vec2 s) { n->SetLocalScale(s); }, to);
}

// Turns the short way round, unlike LocalRotate, which interpolates the plain numbers.
TweenPtr TweenManager::Rotate(Node& node, float worldDegTo, float duration) {
    Node* n = &node;
    struct Turn {
        float from = 0;
        float by = 0;
    };
    auto turn = std::make_shared<Turn>();
    return impl_->Make(
        n, duration,
        [=] {
            turn->from = n->rotation();
            // remainder gives -180 to 180: from 350 to 10 the difference of -340 becomes 20, so
            // the node turns through 370. finish then writes the plain 10.
            turn->by = std::remainder(worldDegTo - turn->from, 360.0f);
        },
        [=](float, float e) { n->SetRotation(turn->from + turn->by * e); },
        [=] { n->SetRotation(worldDegTo); });
}

// From 350 to 10 this turns back through 340 degrees; pass 370 to go forward by 20.
TweenPtr TweenManager::LocalRotate(Node& node, float localDegTo, float duration) {
    Node* n = &node;
    return impl_->Lerp(
        n, duration, [n] { return n->localRotation(); }, [n](float r) { n->SetLocalRotation(r); },
        localDegTo);
}

// The hops add to world y, while LocalJump adds them to the local y.
TweenPtr TweenManager::Jump(Node& node, Vec3 worldTo, float jumpPower, int numJumps, float duration) {
    Node* n = &node;
    return impl_->Jump(
        n, worldTo, jumpPower, numJumps, duration, [n] { return n->position(); },
        [n](Vec3 p) { n->SetPosition(p); });
}

TweenPtr TweenManager::LocalJump(Node& node, Vec3 localTo, float jumpPower, int numJumps, float duration) {
    Node* n = &node;
    return impl_->Jump(
        n, localTo, jumpPower, numJumps, duration, [n] { return n->localPosition(); },
        [n](Vec3 p) { n->SetLocalPosition(p); });
}

TweenPtr TweenManager::ShakePosition(Node& node, float duration, float strength, int vibrato) {
    Node* n = &node;
    return impl_->Shake<Vec3>(
        n, duration, strength, vibrato, [n] { return n->localPosition(); },
        [n](Vec3 p) { n->SetLocalPosition(p); });
}

// The two axes get different offsets, so the shape is stretched as well as resized.
TweenPtr TweenManager::ShakeScale(Node& node, float duration, float strength, int vibrato) {
    Node* n = &node;
    return impl_->Shake<Vec2>(
        n, duration, strength, vibrato, [n] { return n->localScale(); },
        [n](Vec2 s) { n->SetLocalScale(s); });
}

// Bound to the component's node, so Kill on that node finds it; the colour and fade tweens do the
// same.
TweenPtr TweenManager::AnchorPos(RectTransform& rect, Vec2 to, float duration) {
    RectTransform* r = &rect;
    return impl_->Lerp(
        &rect.node(), duration, [r] { return r->anchoredPosition(); },
        [r](Vec2 p) { r->SetAnchoredPosition(p); }, to);
}

TweenPtr TweenManager::Color(SpriteRenderer& sprite, engine::Color to, float duration) {
    return impl_->Tint(sprite, to, duration);
}
TweenPtr TweenManager::Color(TextMesh& text, engine::Color to, float duration) {
    return impl_->Tint(text, to, duration);
}
TweenPtr TweenManager::Color(Image& image, engine::Color to, float duration) {
    return impl_->Tint(image, to, duration);
}
TweenPtr TweenManager::Color(UiText& text, engine::Color to, float duration) {
    return impl_->Tint(text, to, duration);
}
TweenPtr TweenManager::Fade(SpriteRenderer& sprite, float alpha, float duration) {
    return impl_->Fade(sprite, alpha, duration);
}
TweenPtr TweenManager::Fade(TextMesh& text, float alpha, float duration) {
    return impl_->Fade(text, alpha, duration);
}
TweenPtr TweenManager::Fade(Image& image, float alpha, float duration) {
    return impl_->Fade(image, alpha, duration);
}
TweenPtr TweenManager::Fade(UiText& text, float alpha, float duration) {
    return impl_->Fade(text, alpha, duration);
}
// A group has a bare alpha and no colour, so the shared Fade template does not fit.
TweenPtr TweenManager::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return impl_->Lerp(
        &group.node(), duration, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha);
}

// Without a target, Kill by node cannot reach the tween; keep the handle to stop it. The getter
// runs at the start, not here.
TweenPtr TweenManager::Value(std::function<float()> getter, std::function<void(float)> setter, float to,
                             float duration, const Node* target) {
    return impl_->Lerp(target, duration, std::move(getter), std::move(setter), to);
}

// Goes through CountAt for its rounding. The setter is called on each step, even when the number
// has not changed.
TweenPtr TweenManager::Value(std::function<int()> getter, std::function<void(int)> setter, int to,
                             float duration, const Node* target) {
    auto from = std::make_shared<int>();
    return impl_->Make(
        target, duration, [=] { *from = getter(); }, [=](float, float e) { setter(CountAt(*from, to, e)); },
        [=] { setter(to); });
}

SequencePtr TweenManager::CreateSequence(const Node* target) {
    // Starts with no length and grows as steps are added; left empty, it finishes on its first
    // Update.
    auto s = impl_->NewState(target, 0);
    s->isSequence = true;
    return std::make_shared<Sequence>(std::move(s));
}

int TweenManager::Kill(const Node* target, bool complete) {
    // Null would otherwise match the tweens made without a target.
    if (!target)
        return 0;
    // Gathered first: killing a sequence also kills its steps, which are counted too. Completion
    // callbacks may start tweens; those are not this call's.
    std::vector<std::shared_ptr<Tween::State>> bound;
    int killed = 0;
    for (auto& s : impl_->tweens) {
        // Finished tweens stay listed until Update ends, so they are gathered too, though not
        // counted.
        if (s->target != target || s->killed)
            continue;
        bound.push_back(s);
        if (s->live())
            ++killed;
    }
    for (auto& s : bound) {
        // A step its sequence has already completed is no longer live, so this second call returns
        // at once.
        if (complete)
            s->CompleteNow();
        else
            s->MarkKilled();  // also drops a completion still queued in this frame
    }
    return killed;
}

// Runs no callbacks, so the list cannot change during the loop. Tweens without a target are killed
// whatever `spare` says, and a killed sequence takes its steps along even when their own targets
// are spared.
void TweenManager::KillAll(const std::function<bool(const Node*)>& spare) {
    for (auto& s : impl_->tweens)
        if (!spare || !s->target || !spare(s->target))
            s->MarkKilled();
}

// Tweens still waiting out their delay count. Unlike in Kill, null matches those without a target.
bool TweenManager::IsTweening(const Node* target) const {
    return std::any_of(impl_->tweens.begin(), impl_->tweens.end(),
                       [&](auto& s) { return s->target == target && s->live(); });
}

// Steps count beside their sequence: one holding two unfinished tweens adds three.
size_t TweenManager::activeCount() const {
    return static_cast<size_t>(
        std::count_if(impl_->tweens.begin(), impl_->tweens.end(), [](auto& s) { return s->live(); }));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Filled while values move and run afterwards, so a callback sees this frame's values for the
    // other tweens too.
    CallQueue calls;
    // By index: a getter or setter may create tweens, which wait for the next Update.
    size_t n = impl_->tweens.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, since a tween made by a setter may reallocate the list.
        auto s = impl_->tweens[i];
        if (s->inSequence)
            continue;
        s->AdvanceTo(s->elapsed + (s->unscaled ? unscaledDeltaTime : deltaTime), calls);
    }
    // Checked just before the call, so an earlier callback that kills a tween also silences its
    // later ones.
    for (auto& call : calls)
        if (!call.owner->killed)
            call.fn();
    // Comes after the callbacks, so that Kill can still find a finished tween and drop its
    // completion. Erased steps live on in their sequence, which holds them too.
    std::erase_if(impl_->tweens, [](auto& s) { return !s->live(); });
}

}  // namespace engine
