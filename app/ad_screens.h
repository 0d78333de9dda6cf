// The ad layer's interface elements: the rewarded-video loading overlay and the desktop ad sandbox.
#pragma once

#include <memory>

#include "engine/scene/node.h"

// A dimmed full-screen panel with a turning ring and "Loading...", hidden; the rewarded-video
// controller's Loading element. Build it after the screens, so it covers them.
engine::Node& BuildVideoLoading(engine::Node& canvas);
// A canvas of its own, drawn above everything as a phone's ad covers the whole app: the sandbox's
// full-screen ad and its bottom banner, both hidden.
std::unique_ptr<engine::Node> BuildAdSandboxCanvas();
// The ad layer's canvas "OstraUI", over the game and under the sandbox's ads: the ad-break notice
// ("AdBreak" with "AdBreakText", hidden) and the on-screen ad log ("LogShowText", hidden until switched
// on). The log's hidden switch is the menu's top-left corner.
std::unique_ptr<engine::Node> BuildOstraUI();
