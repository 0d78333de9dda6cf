// The carousel's item placement, loop wrapping, easing and touch following.
#include "ui/role_scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/scene/ui.h"

namespace {

constexpr float kItemFill = 0.9f;  // items leave a gap of a tenth of their spacing

void SetSize(engine::Node& node, engine::Vec2 size) {
    // Items are anchored at a point, so their size is their sizeDelta.
    if (auto* rt = node.Get<engine::RectTransform>())
        rt->SetSizeDelta(size);
}

float Px(int pixels) {
    return static_cast<float>(pixels);
}

// Items sit on whole pixels; rounding keeps a layout pass's float noise from shifting them by one.
int X(const engine::Node* item) {
    return static_cast<int>(std::lround(item->localPosition().x));
}

}  // namespace

void RoleScroll::Awake() {
    roleWidth = kRoleSize;
    roleHeight = kRoleSize;
    move = RectMove{};
    if (cancleButton)
        cancleButtonPosOffset = cancleButton->localPosition();
}

void RoleScroll::Start() {
    engine::Vec2 size{kItemFill * Px(roleWidth), kItemFill * Px(roleHeight)};
    for (engine::Node* role : roles) {
        SetSize(*role, size);
        if (engine::Node* first = role->child(0))
            SetSize(*first, size);
    }
    move.x_step = roleHeight;
    move.x_num_max = static_cast<int>(roles.size());
    move.loop = loop;
    move.x = 0;
    move.x_aim = 0;
    SetRolesPosition();
}

void RoleScroll::Update() {
    FollowTouches();
    if (!pressed) {
        move.XMoveUpdate();
        SetRolesPosition();
    }
}

int RoleScroll::ScreenWidth() const {
    engine::Engine* e = engine();
    return e ? static_cast<int>(e->screenSize().x) : 0;
}

void RoleScroll::SetRolesPosition() {
    if (roles.empty())
        return;
    const int n = static_cast<int>(roles.size());
    const int step = move.x_step;
    // Each rule reads the position afresh: a wrap may have just moved it.
    auto px = [&] { return move.x >> 16; };
    auto role = [&](int i) { return roles[static_cast<size_t>((i + n) % n)]; };
    auto setX = [&](int i, int x) {
        engine::Node* r = role(i);
        engine::Vec3 p = r->localPosition();
        p.x = Px(x);
        r->SetLocalPosition(p);
    };

    for (int i = 0; i < n; ++i)
        setX(i, px() + i * step);

    if (loop) {
        const int width = ScreenWidth();
        if (move.x >= 0) {
            // Items past the right edge go round to the left, each one step before its successor.
            const int right = (width + step) / 2;
            for (int i = n - 1; i >= 0; --i)
                if (X(role(i)) > right)
                    setX(i, X(role(i + 1)) - step);
            if (X(role(0)) <= 0 && px() >= step * (n - 1)) {
                move.x = X(role(0)) * RectMove::kOne;
                move.x_aim = 0;
            }
        }
        if (move.x < 0 && px() > -(width / 2))
            setX(n - 1, X(role(0)) - step);
        const int left = (-width - step) / 2;
        if (px() < left) {
            // Items past the left edge go round to the right, each one step after its predecessor.
            for (int i = 0; i < n; ++i)
                if (X(role(i)) < left)
                    setX(i, X(role(i - 1)) + step);
            if (X(role(0)) >= 0 && px() < (1 - n) * step) {
                move.x = X(role(0)) * RectMove::kOne;
                move.x_aim = 0;
            }
        }
    }

    if (cancleButton) {
        const engine::Node* closest =
            *std::min_element(roles.begin(), roles.end(), [&](const engine::Node* a, const engine::Node* b) {
                return std::abs(a->localPosition().x + cancleButtonPosOffset.x) <
                       std::abs(b->localPosition().x + cancleButtonPosOffset.x);
            });
        cancleButton->SetLocalPosition({closest->localPosition().x + cancleButtonPosOffset.x,
                                        cancleButtonPosOffset.y, cancleButtonPosOffset.z});
    }
}

int RoleScroll::SelectedRoleIndex() const {
    for (size_t i = 0; i < roles.size(); ++i)
        if (std::abs(roles[i]->localPosition().x) < Px(kSelectedRange))
            return static_cast<int>(i);
    return 0;
}

void RoleScroll::OnPointerDown(engine::Vec2 screenPoint) {
    pressed = true;
    mouseDownPos = screenPoint;
}

void RoleScroll::OnBeginDrag(engine::Vec2 screenPoint) {
    pressed = true;
    startPoint = screenPoint;
}

void RoleScroll::OnDrag(engine::Vec2 screenPoint) {
    endPoint = screenPoint;
    // The row's position runs opposite to the items' x, so a finger moving left is a positive step.
    move.XMoveMove(static_cast<int>(startPoint.x - endPoint.x));
    startPoint = endPoint;
    SetRolesPosition();
}

void RoleScroll::OnEndDrag(engine::Vec2 screenPoint) {
    endPoint = screenPoint;
    pressed = false;
}

void RoleScroll::OnPointerUp(engine::Vec2 /*screenPoint*/) {
    pressed = false;
    move.XMoveUp();
}

void RoleScroll::FollowTouches() {
    engine::Engine* e = engine();
    if (!e)
        return;
    const auto& touches = e->input.touches();
    // The finger left while this carousel was not updating (hidden or disabled): let go of it.
    if (finger_ && std::none_of(touches.begin(), touches.end(),
                                [&](const engine::Touch& t) { return t.fingerId == finger_->id; })) {
        OnEndDrag(endPoint);
        finger_.reset();
    }
    for (const engine::Touch& touch : touches) {
        if (!finger_) {
            if (touch.phase == engine::TouchPhase::Began) {
                finger_ = TrackedFinger{touch.fingerId, false};
                OnPointerDown(touch.position);
            }
            continue;
        }
        if (touch.fingerId != finger_->id)
            continue;
        bool moved = !(touch.deltaPosition == engine::Vec2{});
        if (moved && touch.phase != engine::TouchPhase::Canceled) {
            if (!finger_->dragging) {
                finger_->dragging = true;
                OnBeginDrag(touch.position - touch.deltaPosition);
            }
            OnDrag(touch.position);
        }
        if (touch.phase == engine::TouchPhase::Ended) {
            OnPointerUp(touch.position);
            if (finger_->dragging)
                OnEndDrag(touch.position);
            finger_.reset();
        } else if (touch.phase == engine::TouchPhase::Canceled) {
            // A lost finger makes no choice: the row eases back to the item it was on.
            OnEndDrag(touch.position);
            finger_.reset();
        }
    }
}
