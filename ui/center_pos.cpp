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
    engine::Vec2 screen = engine()->screenSize();
    float m = Narrowness(screen);
    float w2 = static_cast<float>(static_cast<int>(screen.x) / 2);
    float h2 = static_cast<float>(static_cast<int>(screen.y) / 2);
    engine::Vec2 b = ScreenPoint(*posCamera, BlockObject->position(), screen);
    engine::Vec2 c = ScreenPoint(*posCamera, {0, 1.45f, 0}, screen);
    FocusMaterial& mat = *FocusMat;
    if (GlobalValue::Hexagon()) {
        mat.SetFloat("_Rad", 0.5f);
        mat.SetFloat("_WH", 1.8f * m);
        mat.SetFloat("_CenX", 0.5f - (c.x - w2) / w2);
        mat.SetFloat("_CenY", (c.y - h2) / screen.y + 0.5f);
        mat.SetFloat("_Width", 2.5f / m);
        mat.SetFloat("_height", 1.5f / m);
        mat.SetFloat("_offsetX", -(b.x - w2) / w2);
        mat.SetFloat("_offsetY", (screen.y - b.y - h2) / h2);
    } else {
        mat.SetFloat("_height", 1.5f * m);
        mat.SetFloat("_offsetX", -(b.x - w2) / w2);
        mat.SetFloat("_offsetY", (screen.y - b.y - h2) / h2);
        mat.SetFloat("_height2", 0.385f * m);
        mat.SetFloat("_offsetX2", -(c.x - w2) / w2);
        mat.SetFloat("_offsetY2", (screen.y - c.y - h2) / h2);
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
    engine::Vec2 screen = engine()->screenSize();
    float g = Narrowness(screen);
    float w2 = static_cast<float>(static_cast<int>(screen.x) / 2);
    float h2 = static_cast<float>(static_cast<int>(screen.y) / 2);
    engine::Vec2 u = ScreenPoint(*posCamera, FocusCenterObj->position(), screen);
    float hx = -(u.x - w2) / w2;
    FocusMaterial& mat = *FocusMat;
    if (GlobalValue::Hexagon()) {
        mat.SetFloat("_Height", 0.06f * g);
        mat.SetFloat("_Width", 0.2f * g);
        mat.SetFloat("_CenX", hx + 0.5f);
        mat.SetFloat("_CenY", (u.y - h2) / screen.y + 0.5f);
    } else {
        mat.SetFloat("_Height", 0.06f / g);
        mat.SetFloat("_Width", 0.2f / g);
        mat.SetFloat("_offsetX2", hx);
        mat.SetFloat("_offsetY2", (screen.y - u.y - h2) / h2);
    }
}
