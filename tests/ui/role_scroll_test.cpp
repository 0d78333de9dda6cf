// The snapping carousel: placement, loop wrapping, snapping, the cancel button and touch following.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/ui.h"
#include "ui/role_scroll.h"

namespace {

constexpr int kOne = 65536;
constexpr int kStep = 1220;
constexpr float kFrame = 1.0f / 60;

engine::EngineConfig Screen720() {
    engine::EngineConfig config;
    config.screenSize = {720, 1280};
    return config;
}

// A started carousel of `count` items on a 720-pixel-wide screen, wired before it joins the scene the way a
// designed screen is. Each item has two interface children; a cancel button sits beside them.
struct Carousel {
    explicit Carousel(int count, bool loop = false) {
        auto holder = std::make_unique<engine::Node>("Roles");
        for (int i = 0; i < count; ++i) {
            engine::Node& item = holder->CreateChild("Role" + std::to_string(i));
            item.Add<engine::RectTransform>();
            item.SetLocalPosition({0, 30.0f + static_cast<float>(i), 2});
            item.CreateChild("Face").Add<engine::RectTransform>();
            item.CreateChild("Badge").Add<engine::RectTransform>();
            items.push_back(&item);
        }
        cancel = &holder->CreateChild("Cancel");
        cancel->SetLocalPosition({100, 400, 1});
        scroll = &holder->Add<RoleScroll>();
        scroll->roles = items;
        scroll->loop = loop;
        scroll->cancleButton = cancel;
        scroll->roleWidth = 500;  // creation puts the designed size back
        eng.scene().root().AddChild(std::move(holder));
        eng.Frame(kFrame);
    }

    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (engine::Node* item : items)
            xs.push_back(item->localPosition().x);
        return xs;
    }
    // Puts the row at this many pixels and places the items.
    void SetX(int pixels) {
        scroll->move.x = pixels * kOne;
        scroll->SetRolesPosition();
    }
    // Rests on item k.
    void RestOn(int k) {
        scroll->move.x_aim = -k * kStep * kOne;
        SetX(-k * kStep);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            eng.Frame(kFrame);
    }

    engine::Engine eng{Screen720()};
    std::vector<engine::Node*> items;
    engine::Node* cancel = nullptr;
    RoleScroll* scroll = nullptr;
};

// Finger x positions from `from` to `to`, `step` pixels apart, landing exactly on `to`.
std::vector<float> Path(float from, float to, float step) {
    std::vector<float> xs{from};
    float dir = to < from ? -1.0f : 1.0f;
    while (std::abs(to - xs.back()) > step)
        xs.push_back(xs.back() + dir * step);
    xs.push_back(to);
    return xs;
}

// A whole gesture through the handlers: down, drag along the path, lift.
void Drag(RoleScroll& scroll, const std::vector<float>& xs) {
    engine::Vec2 p{xs.front(), 600};
    scroll.OnPointerDown(p);
    scroll.OnBeginDrag(p);
    for (size_t i = 1; i < xs.size(); ++i)
        scroll.OnDrag({xs[i], 600});
    scroll.OnPointerUp({xs.back(), 600});
    scroll.OnEndDrag({xs.back(), 600});
}

TEST(RoleScroll, StartSizesTheItemsAndTheirFirstChildAndLinesThemUp) {
    Carousel c(3);
    EXPECT_EQ(c.scroll->roleWidth, 1220);
    EXPECT_EQ(c.scroll->roleHeight, 1220);
    for (size_t i = 0; i < c.items.size(); ++i) {
        SCOPED_TRACE(i);
        engine::Node& item = *c.items[i];
        EXPECT_EQ(item.Get<engine::RectTransform>()->sizeDelta(), (engine::Vec2{1098, 1098}));
        EXPECT_EQ(item.child(0)->Get<engine::RectTransform>()->sizeDelta(), (engine::Vec2{1098, 1098}));
        EXPECT_EQ(item.child(1)->Get<engine::RectTransform>()->sizeDelta(), (engine::Vec2{100, 100}));
        float fi = static_cast<float>(i);
        EXPECT_EQ(item.localPosition(), (engine::Vec3{fi * kStep, 30 + fi, 2}));
    }
    const RectMove& m = c.scroll->move;
    EXPECT_EQ(m.x_step, kStep);
    EXPECT_EQ(m.x_num_max, 3);
    EXPECT_FALSE(m.loop);
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.x_aim, 0);
    EXPECT_EQ(c.scroll->cancleButtonPosOffset, (engine::Vec3{100, 400, 1}));
    EXPECT_EQ(c.cancel->localPosition(), (engine::Vec3{100, 400, 1}));

    Carousel looping(2, true);
    EXPECT_TRUE(looping.scroll->move.loop);
}

TEST(RoleScroll, ItemsSitOneStepApartFromThePositionFlooredToWholePixels) {
    struct Case {
        int x;  // 16.16
        float first;
    };
    const Case cases[] = {
        {0, 0},
        {-kStep * kOne, -1220},
        {37 * kOne + 5, 37},
        {-100 * kOne - 1, -101},  // a shift, so towards minus infinity
    };
    Carousel c(3);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        c.scroll->move.x = k.x;
        c.scroll->SetRolesPosition();
        EXPECT_EQ(c.Xs(), (std::vector<float>{k.first, k.first + kStep, k.first + 2 * kStep}));
        EXPECT_FLOAT_EQ(c.items[2]->localPosition().y, 32);
        EXPECT_FLOAT_EQ(c.items[2]->localPosition().z, 2);
    }
}

TEST(RoleScroll, DraggingMovesTheItemsWithTheFingerInTruncatedWholePixels) {
    struct Case {
        std::vector<float> path;
        float first;  // item 0's x after the drag
        int lastStep;
    };
    const Case cases[] = {
        {{400, 350}, -50, 50},
        {{400, 350, 330.5f}, -69, 19},  // 19.5 truncates to 19
        {{400, 419.5f}, 19, -19},       // truncates towards zero, not down
        {{400, 400.6f, 401.2f, 401.8f}, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.first);
        Carousel c(3);
        c.scroll->OnPointerDown({k.path[0], 600});
        c.scroll->OnBeginDrag({k.path[0], 600});
        EXPECT_TRUE(c.scroll->pressed);
        for (size_t i = 1; i < k.path.size(); ++i)
            c.scroll->OnDrag({k.path[i], 600 + static_cast<float>(i)});
        EXPECT_FLOAT_EQ(c.items[0]->localPosition().x, k.first);
        EXPECT_FLOAT_EQ(c.items[1]->localPosition().x, k.first + kStep);
        EXPECT_EQ(c.scroll->move.x_v, k.lastStep);
        // Held, the row stays where the finger put it.
        c.Frames(5);
        EXPECT_FLOAT_EQ(c.items[0]->localPosition().x, k.first);
    }
}

TEST(RoleScroll, EasesAQuarterOfTheWayEachFrameOnlyWhileNotHeld) {
    Carousel c(3);
    c.scroll->move.x_aim = -kStep * kOne;
    c.Frames(1);
    const int afterOne = -RectMove::SELECT_MAX * kOne / 4;  // a long way: one frame covers the capped quarter
    EXPECT_EQ(c.scroll->move.x, afterOne);
    EXPECT_FLOAT_EQ(c.items[0]->localPosition().x, -163);  // -162.5 floored

    c.scroll->OnPointerDown({300, 600});
    c.Frames(3);
    EXPECT_EQ(c.scroll->move.x, afterOne);

    c.scroll->OnEndDrag({300, 600});
    c.Frames(120);
    EXPECT_EQ(c.scroll->move.x, -kStep * kOne);
    EXPECT_EQ(c.Xs(), (std::vector<float>{-1220, 0, 1220}));
}

TEST(RoleScroll, ReleaseSnapsToTheNeighbourOrBackAndStopsAtTheEnds) {
    struct Case {
        const char* what;
        int from;
        std::vector<float> path;
        int settled;
    };
    const Case cases[] = {
        {"a seventh of a step and a pixel, slowly", 0, Path(400, 225, 5), 1},
        {"exactly a seventh of a step, slowly", 0, Path(400, 226, 5), 0},
        {"a short drag ending fast", 0, {400, 390, 379}, 1},
        {"a short drag ending at 10 pixels a step", 0, {400, 390, 380}, 0},
        {"fast at first, slow at the end", 0, {400, 350, 348}, 0},
        {"back a seventh and a pixel, slowly", 1, Path(400, 575, 5), 0},
        {"back fast", 1, {400, 411}, 0},
        {"before the first item", 0, Path(400, 1000, 5), 0},
        {"before the first item, fast", 0, {400, 450, 500}, 0},
        {"beyond the last item", 2, Path(700, 100, 5), 2},
        {"beyond the last item, fast", 2, {400, 380, 360}, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Carousel c(3);
        c.RestOn(k.from);
        Drag(*c.scroll, k.path);
        EXPECT_FALSE(c.scroll->pressed);
        EXPECT_EQ(c.scroll->move.x_v, 0);
        c.Frames(120);
        EXPECT_EQ(c.scroll->SelectedRoleIndex(), k.settled);
        // Easing up to a target stops one 16.16 unit short, so the item may rest one pixel left of centre.
        EXPECT_NEAR(c.items[static_cast<size_t>(k.settled)]->localPosition().x, 0, 1);
    }
}

TEST(RoleScroll, LoopModeWrapsItemsThatLeftTheScreenToTheOtherEnd) {
    // 720 pixels wide, 1220 apart: an item wraps once it is more than 970 pixels from the centre.
    struct Case {
        int x;
        std::vector<float> xs;
        int xAfter;
        bool restarted;  // passed an end: the position is restated from item 0 and the target reset
    };
    const Case cases[] = {
        {0, {0, -2440, -1220}, 0, false},          // the right-hand items go round to the left
        {-100, {-100, 1120, -1320}, -100, false},  // slightly left: the last item shows on the left
        {-1220, {2440, 0, 1220}, -1220, false},    // item 0 left on the left goes round to the right
        {1220, {-2440, -1220, 0}, 1220, false},    // dragged right by a step: the last item is centred
        {-2440, {1220, 2440, 0}, -2440, false},
        {-2441, {1219, 2439, -1}, 1219, true},  // past the last item going left
        {2440, {2440, 0, 1220}, -1220, true},   // two steps right: item 1 is centred
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        Carousel c(3, true);
        c.scroll->move.x_aim = 12345;
        c.SetX(k.x);
        EXPECT_EQ(c.Xs(), k.xs);
        EXPECT_EQ(c.scroll->move.x, k.xAfter * kOne);
        EXPECT_EQ(c.scroll->move.x_aim, k.restarted ? 0 : 12345);
    }
}

TEST(RoleScroll, LoopModeGoesRoundFromOneEndToTheOther) {
    struct Case {
        const char* what;
        bool loop;
        int from;
        std::vector<float> path;
        int settled;
    };
    const Case cases[] = {
        {"right from the first item", true, 0, Path(100, 1250, 5), 2},
        {"right from the first item without looping", false, 0, Path(100, 1250, 5), 0},
        {"left from the last item", true, 2, Path(1250, 100, 5), 0},
        {"left from the last item without looping", false, 2, Path(1250, 100, 5), 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Carousel c(3, k.loop);
        c.RestOn(k.from);
        Drag(*c.scroll, k.path);
        c.Frames(120);
        EXPECT_EQ(c.scroll->SelectedRoleIndex(), k.settled);
        EXPECT_NEAR(c.items[static_cast<size_t>(k.settled)]->localPosition().x, 0, 1);
        // Every item is still one step from a neighbour: nothing overlaps after wrapping.
        std::vector<float> xs = c.Xs();
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs[1] - xs[0], kStep);
        EXPECT_EQ(xs[2] - xs[1], kStep);
    }
}

TEST(RoleScroll, CancelButtonFollowsTheItemClosestToTheCentreAtItsOffset) {
    struct Case {
        bool loop;
        float offsetX;
        int x;
        float buttonX;
    };
    const Case cases[] = {
        {false, 0, -660, 560},     // items at -660 and 560: item 1 is closer
        {false, 100, -660, -560},  // the offset counts: -560 beats 660
        {false, 50, -660, -610},   // a tie goes to the first item
        {false, -100, -560, 560},  // -660 against 560
        {false, 0, 1220, 1220},    // without looping item 0 is the nearest
        {true, 0, 1220, 0},        // looping, the last item wrapped to the centre
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << k.offsetX << " x " << k.x << " loop " << k.loop);
        Carousel c(3, k.loop);
        c.scroll->cancleButtonPosOffset = {k.offsetX, 400, 1};
        c.SetX(k.x);
        EXPECT_EQ(c.cancel->localPosition(), (engine::Vec3{k.buttonX, 400, 1}));
    }
}

TEST(RoleScroll, SelectedRoleIsTheFirstWithinTenPixelsOfTheCentre) {
    struct Case {
        int x;
        int selected;
    };
    const Case cases[] = {
        {0, 0}, {-1220, 1}, {-1229, 1}, {-1211, 1}, {-1230, 0}, {-1210, 0}, {-600, 0}, {-2440, 2},
    };
    Carousel c(3);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        c.SetX(k.x);
        EXPECT_EQ(c.scroll->SelectedRoleIndex(), k.selected);
    }
}

TEST(RoleScroll, EmptyOrOutsideASceneItStillWorks) {
    Carousel empty(0, true);
    Drag(*empty.scroll, {400, 300, 200});
    empty.Frames(3);
    EXPECT_EQ(empty.scroll->SelectedRoleIndex(), 0);
    EXPECT_EQ(empty.cancel->localPosition(), (engine::Vec3{100, 400, 1}));

    // No engine: the screen counts as zero wide, so only the bounds of the wrap change.
    engine::Node holder("Roles");
    engine::Node& a = holder.CreateChild("A");
    engine::Node& b = holder.CreateChild("B");
    auto& scroll = holder.Add<RoleScroll>();
    scroll.roles = {&a, &b};
    scroll.loop = true;
    scroll.Start();
    scroll.Update();
    EXPECT_FLOAT_EQ(a.localPosition().x, 0);
    EXPECT_FLOAT_EQ(b.localPosition().x, -1220);
}

// --- Touch through the engine's input ---

TEST(RoleScroll, TouchInputDrivesTheSameGestureAsTheHandlers) {
    Carousel touched(3);
    Carousel direct(3);
    const std::vector<engine::Vec2> points{{400, 600}, {380, 610}, {352, 605}, {330.5f, 600}, {318, 600}};

    auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(touched.Xs(), direct.Xs());
        EXPECT_EQ(touched.scroll->move.x, direct.scroll->move.x);
        EXPECT_EQ(touched.scroll->move.x_aim, direct.scroll->move.x_aim);
        EXPECT_EQ(touched.scroll->move.x_v, direct.scroll->move.x_v);
        EXPECT_EQ(touched.scroll->pressed, direct.scroll->pressed);
    };

    touched.eng.input.PointerDown(0, points[0]);
    touched.Frames(1);
    direct.scroll->OnPointerDown(points[0]);
    direct.Frames(1);
    expectSame("down");
    EXPECT_TRUE(touched.scroll->pressed);
    EXPECT_EQ(touched.scroll->mouseDownPos, points[0]);

    for (size_t i = 1; i + 1 < points.size(); ++i) {
        touched.eng.input.PointerMove(0, points[i]);
        touched.Frames(1);
        if (i == 1)
            direct.scroll->OnBeginDrag(points[0]);
        direct.scroll->OnDrag(points[i]);
        direct.Frames(1);
        expectSame("move");
    }
    EXPECT_FLOAT_EQ(touched.items[0]->localPosition().x, -69);

    touched.eng.input.PointerUp(0, points.back());
    touched.Frames(1);
    direct.scroll->OnDrag(points.back());
    direct.scroll->OnPointerUp(points.back());
    direct.scroll->OnEndDrag(points.back());
    direct.Frames(1);
    expectSame("up");
    EXPECT_FALSE(touched.scroll->pressed);

    touched.Frames(120);
    direct.Frames(120);
    expectSame("settled");
    EXPECT_EQ(touched.scroll->SelectedRoleIndex(), 1);  // the last step of 12 pixels was fast
}

TEST(RoleScroll, TouchFollowsTheFingerThatWentDownFirst) {
    Carousel c(3);
    c.eng.input.PointerDown(0, {400, 600});
    c.Frames(1);
    c.eng.input.PointerDown(1, {100, 300});
    c.eng.input.PointerMove(0, {390, 600});
    c.Frames(1);
    c.eng.input.PointerMove(1, {700, 300});
    c.Frames(1);
    c.eng.input.PointerUp(1, {700, 300});
    c.Frames(2);
    EXPECT_TRUE(c.scroll->pressed);
    EXPECT_FLOAT_EQ(c.items[0]->localPosition().x, -10);

    c.eng.input.PointerUp(0, {390, 600});
    c.Frames(1);
    EXPECT_FALSE(c.scroll->pressed);

    // A new press after the release is followed again.
    c.eng.input.PointerDown(1, {500, 600});
    c.Frames(1);
    c.eng.input.PointerMove(1, {460, 600});
    c.Frames(1);
    EXPECT_TRUE(c.scroll->pressed);
    EXPECT_EQ(c.scroll->move.x_v, 40);
}

TEST(RoleScroll, AFingerLiftedWhileTheCarouselSleptDoesNotHoldItForever) {
    Carousel c(3);
    c.eng.input.PointerDown(0, {400, 600});
    c.Frames(1);
    c.eng.input.PointerMove(0, {300, 600});
    c.Frames(1);
    ASSERT_TRUE(c.scroll->pressed);

    c.scroll->enabled = false;
    c.eng.input.PointerUp(0, {300, 600});
    c.Frames(2);
    c.scroll->enabled = true;
    c.Frames(120);
    EXPECT_FALSE(c.scroll->pressed);
    // No release decision was made: it eases back to the item it was on.
    EXPECT_EQ(c.scroll->SelectedRoleIndex(), 0);
    EXPECT_NEAR(c.items[0]->localPosition().x, 0, 1);
}

TEST(RoleScroll, ACanceledTouchLetsGoWithoutChoosing) {
    Carousel c(3);
    c.eng.input.PointerDown(0, {400, 600});
    c.Frames(1);
    c.eng.input.PointerMove(0, {100, 600});
    c.Frames(1);
    c.eng.input.CancelAll();
    c.Frames(1);
    EXPECT_FALSE(c.scroll->pressed);
    c.Frames(120);
    // Released, 300 pixels would have gone on to item 1; canceled, it eases back.
    EXPECT_EQ(c.scroll->SelectedRoleIndex(), 0);
    EXPECT_NEAR(c.items[0]->localPosition().x, 0, 1);
}

}  // namespace
