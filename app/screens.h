// The screens of the interface, built under the canvas by the scene set-up.
#pragma once

#include "engine/scene/node.h"

class ButtonManager;
class AddCoinDialog;
class CoinManager;
class CommentDialog;
class ContinueOffer;
class GameOverScreen;
class GiftDialog;
class MenuScreen;
class PauseDialog;
class SettingsScreen;
class TransitionWipe;
class ScoreManager;
class PopTipUI;
class LeaderboardUI;
class MoreGameUI;

// The menu: logo, the two mode buttons with their best scores, the settings button.
engine::Node& BuildMenuScreen(engine::Node& canvas, ButtonManager& buttons, MenuScreen& menu);
// The game screen: score, gift progress, coins, pause and the three tool buttons with their price tags.
engine::Node& BuildGameScreen(engine::Node& canvas, ButtonManager& buttons, CoinManager& coins,
                              ScoreManager& score);
// The settings screen: back, and the panel with the theme and the sound switches.
engine::Node& BuildSettingsScreen(engine::Node& canvas, SettingsScreen& settings);
// The dialogs over the game screen: pause, add-coin, the rate prompt.
engine::Node& BuildPauseScreen(engine::Node& canvas, PauseDialog& pause);
engine::Node& BuildAddCoinScreen(engine::Node& canvas, AddCoinDialog& addCoin);
engine::Node& BuildCommentScreen(engine::Node& canvas, CommentDialog& comment);
// The end of a game: the continue offer with its countdown, and the game-over screen.
engine::Node& BuildRebornScreen(engine::Node& canvas, ContinueOffer& offer);
engine::Node& BuildGameOverScreen(engine::Node& canvas, GameOverScreen& gameOver, CoinManager& coins);
// The gift dialog; its coins fly over every dialog.
engine::Node& BuildGiftScreen(engine::Node& canvas, GiftDialog& gift);
// The full-screen wipe, over everything else of the interface.
engine::Node& BuildTransition(engine::Node& canvas, TransitionWipe& transition);
// The coin store, hidden until a tool is short of coins.
engine::Node& BuildCoinStore(engine::Node& canvas, CoinManager& coins);
// The leaderboard screen, hidden until the menu (or the game-over screen) opens it.
engine::Node& BuildLeaderboardScreen(engine::Node& canvas, LeaderboardUI& board);
// The menu's leaderboard, more-games and share buttons, under the board choices.
void BuildMenuLeaderboardAndShare(engine::Node& menu);
// The more-games screen, hidden until the menu opens it.
engine::Node& BuildMoreGameScreen(engine::Node& canvas, MoreGameUI& screen);
// The pop-up tip; built after the screens, so it draws over them.
engine::Node& BuildPopTip(engine::Node& canvas, PopTipUI& tips);
