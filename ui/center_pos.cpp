// The focus windows' parameters.
#include "ui/center_pos.h"

#include "board/global_value.h"
#include "board/load_manager.h"
#include "engine/core/engine.h"
#include "engine/scene/camera.h"

namespace {

// The screen point of a world point (pixels, origin bottom-left).
engine::Vec2 ScreenPoint(const engine::Camera& camera, engine::Vec3 world, engine::Vec2 screen) {
    return camera.WorldToScreen({world.x, world.y}, screen);
}

// The design ratio over the screen's: above 1 on screens narrower than 40:71.
float Narrowness(engine::Vec2 screen) {
    return LoadManager::kDesignRatio / (screen.x / screen.y);
}

// The material's frame: the screen's middle in whole pixels, and a screen point as offsets from it in
// half screens, x leftward and y downward.
struct FocusFrame {
    engine::Vec2 screen;
    float w2;
    float h2;

    explicit FocusFrame(engine::Vec2 s)
        : screen(s),
          w2(static_cast<float>(static_cast<int>(s.x) / 2)),
          h2(static_cast<float>(static_cast<int>(s.y) / 2)) {}
    float OffsetX(engine::Vec2 p) const { return -(p.x - w2) / w2; }
    float OffsetY(engine::Vec2 p) const { return (screen.y - p.y - h2) / h2; }
    // The point's height over the middle, as a share of the screen's height, from the bottom.
    float CenY(engine::Vec2 p) const { return (p.y - h2) / screen.y + 0.5f; }
};

}  // namespace

void FocusMaterial::SetFloat(const std::string& name, float value) {
    for (auto& [key, v] : parameters_)
        if (key == name) {
            v = value;
            return;
        }
    parameters_.emplace_back(name, value);
}

float FocusMaterial::GetFloat(const std::string& name) const {
    for (const auto& [key, v] : parameters_)
        if (key == name)
            return v;
    return 0;
}

void CenterPos::Awake() {
    Singleton::Awake();
    if (!FocusMat)
        FocusMat = node().Get<FocusMaterial>();
}

void CenterPos::SetUp() {
    // The slot belongs to the live game, made after this overlay.
    if (!BlockObject)
        BlockObject = engine()->scene().Find("BlockCenter");
    if (!FocusMat || !posCamera || !BlockObject)
        return;
    FocusFrame f(engine()->screenSize());
    float m = Narrowness(f.screen);
    engine::Vec2 b = ScreenPoint(*posCamera, BlockObject->position(), f.screen);
    engine::Vec2 c = ScreenPoint(*posCamera, {0, 1.45f, 0}, f.screen);
    FocusMaterial& mat = *FocusMat;
    if (GlobalValue::Hexagon()) {
        mat.SetFloat("_Rad", 0.5f);
        mat.SetFloat("_WH", 1.8f * m);
        mat.SetFloat("_CenX", 0.5f + f.OffsetX(c));
        mat.SetFloat("_CenY", f.CenY(c));
        mat.SetFloat("_Width", 2.5f / m);
        mat.SetFloat("_height", 1.5f / m);
        mat.SetFloat("_offsetX", f.OffsetX(b));
        mat.SetFloat("_offsetY", f.OffsetY(b));
    } else {
        mat.SetFloat("_height", 1.5f * m);
        mat.SetFloat("_offsetX", f.OffsetX(b));
        mat.SetFloat("_offsetY", f.OffsetY(b));
        mat.SetFloat("_height2", 0.385f * m);
        mat.SetFloat("_offsetX2", f.OffsetX(c));
        mat.SetFloat("_offsetY2", f.OffsetY(c));
    }
}

void UICenterPos::Awake() {
    Singleton::Awake();
    if (!FocusMat)
        FocusMat = node().Get<FocusMaterial>();
}

float UICenterPos::GetSizeRatio() const {
    return Narrowness(engine()->screenSize()) * 10;
}

void UICenterPos::Start() {
    if (!FocusMat || !posCamera || !FocusCenterObj)
        return;
    FocusFrame f(engine()->screenSize());
    float g = Narrowness(f.screen);
    engine::Vec2 u = ScreenPoint(*posCamera, FocusCenterObj->position(), f.screen);
    FocusMaterial& mat = *FocusMat;
    if (GlobalValue::Hexagon()) {
        mat.SetFloat("_Height", 0.06f * g);
        mat.SetFloat("_Width", 0.2f * g);
        mat.SetFloat("_CenX", f.OffsetX(u) + 0.5f);
        mat.SetFloat("_CenY", f.CenY(u));
    } else {
        mat.SetFloat("_Height", 0.06f / g);
        mat.SetFloat("_Width", 0.2f / g);
        mat.SetFloat("_offsetX2", f.OffsetX(u));
        mat.SetFloat("_offsetY2", f.OffsetY(u));
    }
}
