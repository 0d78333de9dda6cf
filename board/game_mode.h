// The two boards.
#pragma once

enum class GameMode { Rectangle = 0, Hexagon = 1 };
