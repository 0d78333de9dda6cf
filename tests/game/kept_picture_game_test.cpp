// The game played as a player would, in both themes and both languages: after every frame, the picture
// repainted only where it changed is the picture drawn whole.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/script.h"
#include "app/script_runner.h"
#include "platform/desktop_activity.h"
#include "services/common.h"
#include "support/game_fixture.h"
#include "support/two_pictures.h"

namespace {

std::string Moves() {
    std::string moves;
    for (const char* x : {"-3", "0", "2", "-1", "3", "1"})
        moves += std::string("tap 0 -6\nsettle\ndrag 0 -6 ") + x + " 2\nsettle\n";
    return moves;
}

class KeptPictureGame : public GameFixture {
  protected:
    // Plays the script in this language over a data folder holding these settings; fails at the first frame
    // whose two pictures differ, saving both.
    void Play(const char* language, const std::string& settings, const std::string& script) {
        OstraLib::Common::deviceLanguage = language;
        Run(settings + "quit\n", Launch(), nullptr);
        TwoPictures pictures(kScreen);
        Run(script, Launch(), &pictures);
    }
    static constexpr engine::Vec2 kScreen{720, 1280};

    void Run(const std::string& text, engine::Engine& eng, TwoPictures* pictures) {
        ScriptError error;
        std::optional<std::vector<ScriptCommand>> commands = ParseScript(text, error);
        ASSERT_TRUE(commands) << error.message;
        std::ostringstream dumps;
        ScriptRunner runner(std::move(*commands), dumps);
        for (int frame = 0; runner.BeforeFrame(eng); ++frame) {
            eng.Frame(kFrame);
            if (!pictures)
                continue;
            if (int64_t differing = pictures->Draw(eng.scene())) {
                std::string stem = ::testing::TempDir() + "kept_picture_game";
                pictures->Save(stem);
                FAIL() << "frame " << frame << ": " << differing << " pixels differ (" << stem << ".*.png)";
            }
        }
        ASSERT_FALSE(runner.error()) << *runner.error();
    }
};

const std::string kDay = "pref CurrentTheme 0\n";
const std::string kNight = "pref CurrentTheme 1\n";
const std::string kPlayed = "pref IsTutorial 1\npref TotalCoinCount 0\n";

TEST_F(KeptPictureGame, TheMenuAHexagonGameAndTheCoinStoreByDay) {
    Play("English", kDay + kPlayed, "wait 1\nmenu hexagon\nsettle\n" + Moves() + "click ChuiziBtn\nwait 1\n");
}

TEST_F(KeptPictureGame, ASquareGameAndItsPauseByNight) {
    Play("Chinese", kNight + kPlayed, "menu square\nsettle\n" + Moves() + "click PauseBtn\nwait 1\n");
}

TEST_F(KeptPictureGame, ANewPlayersTutorialByNight) {
    Play("English", kNight + "pref IsTutorial 0\n",
         "menu hexagon\nwait 2\ndrag 0 -6 0 2\nwait 2\ntap 0 -6\nwait 1.5\n");
}

// Drops below the board shake the camera by whole pixels: the picture is moved and only what the move
// left or passed under is drawn again.
TEST_F(KeptPictureGame, AShakenBoardByNight) {
    OstraLib::Common::deviceLanguage = "English";
    Run(kNight + kPlayed + "quit\n", Launch(), nullptr);
    engine::Engine& eng = Launch();
    DesktopActivity phone(eng);
    OstraLib::NativeActivity::SetInstance(&phone);
    std::string drops;
    for (int i = 0; i < 3; ++i)
        drops += "drag 0 -6 0.3 -5.8\nsettle\n";
    TwoPictures pictures(kScreen);
    Run("menu hexagon\nsettle\n" + Moves() + drops, eng, &pictures);
    OstraLib::NativeActivity::SetInstance(nullptr);
}

TEST_F(KeptPictureGame, TheGiftDealtAndOpenedByDay) {
    Play("Chinese", kDay + kPlayed + "pref UnlockGiftScore 2000\n",
         "menu hexagon\nwait 2\nclick GiftBtn\nwait 6\nclick GiftBox\nwait 2\n");
}

}  // namespace
