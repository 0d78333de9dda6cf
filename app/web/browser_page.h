// What the game offers the page it runs in: its state as the desktop's dump gives it, and where things are
// on the canvas, so a page (and the browser test) can read the game and touch what it shows.
#pragma once

namespace engine {
class Engine;
}

// The engine the page's calls read; set once before the loop starts.
void OfferStateToPage(engine::Engine& engine);

// For the page, through Module.ccall; each answer is JSON text that stays valid until the next call.
extern "C" {
// The state dump of app/state_dump (one line).
const char* lumatile_state();
// The canvas pixel (origin at the bottom left) of a world point.
const char* lumatile_screen_point(float x, float y);
// The centre of the interface element of that scene name in canvas pixels, whether it is shown and whether
// it takes a press now: {"x", "y", "shown", "accepts"}; null when there is none.
const char* lumatile_element(const char* name);
}
