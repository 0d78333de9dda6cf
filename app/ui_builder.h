// Small helpers that build interface elements for the scene set-up.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/ui.h"

namespace ui_builder {

// An element anchored at one point of its parent (0..1 each axis), offset by pos, of the given size.
engine::Node& Anchored(engine::Node& parent, std::string name, engine::Vec2 anchor, engine::Vec2 pos,
                       engine::Vec2 size);
// An element filling its parent.
engine::Node& Stretched(engine::Node& parent, std::string name);
engine::Image& AddImage(engine::Node& node, std::string sprite, engine::Color color, float cornerRadius = 0);
engine::UiText& AddText(engine::Node& node, std::string text, float fontSize, engine::Color color,
                        bool bold = false);
engine::Button& AddButton(engine::Node& node, std::function<void()> onClick);
// A text element that exists in two versions, "<name>_ch" and "<name>_en", switched by language.
void AddBilingualText(engine::Node& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                      engine::Vec2 size, const std::string& chinese, const std::string& english,
                      float fontSize, engine::Color color, bool bold, const char* tag = "UIText");

// A dialog over a dimmed screen: the root dims and takes every tap (nothing behind it is pressed), a
// CanvasGroup on it; its first child is the light panel of the given size, centred. Hidden.
engine::Node& AddDialog(engine::Node& canvas, std::string name, engine::Vec2 panelSize);
// A rounded button with a centred bilingual label ("Label_ch", "Label_en").
engine::Node& AddLabelButton(engine::Node& parent, std::string name, engine::Vec2 anchor, engine::Vec2 pos,
                             engine::Vec2 size, engine::Color face, const std::string& chinese,
                             const std::string& english, engine::Color ink, std::function<void()> onClick);
// An icon at the left end of a label button; the label moves right to make room.
void AddButtonIcon(engine::Node& button, const char* icon);
// A round button with an icon.
engine::Node& AddIconButton(engine::Node& parent, std::string name, engine::Vec2 anchor, engine::Vec2 pos,
                            float size, engine::Color face, const char* icon, std::function<void()> onClick);

}  // namespace ui_builder
