// The horizontal snapping carousel: a row of equally spaced items that follows the finger and settles on one.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "ui/rect_move.h"

class RoleScroll : public engine::Behaviour {
  public:
    // Spacing and size of the items, in pixels, as the carousel was designed.
    static constexpr int kRoleSize = 1220;
    // An item this close to the centre, in pixels, counts as selected.
    static constexpr int kSelectedRange = 10;

    std::vector<engine::Node*> roles;  // the items, siblings under one parent
    RectMove move;
    bool loop = false;
    // Follows the item closest to the centre, kept at this offset from it; may be null.
    engine::Node* cancleButton = nullptr;
    engine::Vec3 cancleButtonPosOffset;
    int roleWidth = kRoleSize;
    int roleHeight = kRoleSize;
    engine::Vec2 startPoint;    // previous point of the drag
    engine::Vec2 endPoint;      // current point of the drag
    engine::Vec2 mouseDownPos;  // where the finger went down
    bool pressed = false;

    // Resets the item size and the motion model, and takes the cancel button's place as its offset.
    void Awake() override;
    // Sizes the items, starts the motion on the first item and places the row.
    void Start() override;
    // Follows the first finger that goes down anywhere on screen; while no finger holds the row it eases
    // towards its target item.
    void Update() override;

    // Places item i at (x in pixels) + i * step; in loop mode items that left the visible width wrap to the
    // other end. The cancel button then joins the item closest to the centre.
    void SetRolesPosition();
    // The first item less than kSelectedRange pixels from the centre; 0 while none is.
    int SelectedRoleIndex() const;

    // Pointer handlers, in screen pixels. A scene can call them directly; Update feeds them from the touch
    // list. A drag step moves the row by the horizontal movement of the finger, so the items follow it.
    void OnPointerDown(engine::Vec2 screenPoint);
    void OnBeginDrag(engine::Vec2 screenPoint);
    void OnDrag(engine::Vec2 screenPoint);
    void OnEndDrag(engine::Vec2 screenPoint);
    // The finger lifted: decides which item to settle on.
    void OnPointerUp(engine::Vec2 screenPoint);

  private:
    int ScreenWidth() const;
    void FollowTouches();

    struct TrackedFinger {
        int id;
        bool dragging;
    };
    std::optional<TrackedFinger> finger_;
};
