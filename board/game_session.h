// One game between the rules and the screens: the game as the rules keep it, its withdraw history, the
// move being played back and the saved file. A move is refused while another plays; only that move's end
// lets the next one in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/game_data.h"
#include "engine/store/data_folder.h"
#include "engine/store/file_writer.h"
#include "engine/store/settings_store.h"
#include "rules/events.h"
#include "rules/game_state.h"
#include "rules/moves.h"

class GameSession {
  public:
    // Where the game is saved: the file, the record rewritten with every save, and whether the file may
    // be written (one that is there but could not be read is kept as it is). The file is written by the
    // writer thread; a write the disk refuses is told to `notSaved`, on the main thread.
    struct Slot {
        engine::SettingsStore* store = nullptr;
        const engine::DataFolder* data = nullptr;
        engine::FileWriter* files = nullptr;
        std::string file;
        HexDataList* hexRecord = nullptr;  // the hexagon board's, or
        RectDataList* rectRecord = nullptr;
        std::vector<GridData>* cellRecords = nullptr;  // the board builder's copy of the cells
        std::function<bool(const std::string&)> maySave;
        std::function<void()> notSaved;
    };

    // What became of a move: taken (its events), refused by the rules, or refused because another move
    // still plays.
    struct Decision {
        rules::Events events;
        std::optional<rules::Refusal> refused;
        bool movePlaying = false;
        bool saved = true;  // false: the board it decided may not be written
        bool taken() const { return !refused && !movePlaying; }
    };

    // A game starts or is restored: the state as the board stands, an empty history, nothing playing.
    void Begin(Slot slot, const rules::State& start);
    // The game as the rules keep it. Its coins are the balance's (CoinBalance owns them); while a move
    // plays it holds no piece: the next one is drawn when the move's playback ends.
    const rules::State& Game() const;
    const rules::History& History() const { return history_; }
    bool MovePlaying() const { return playing_; }

    // Asks the rules for a move on the kept game and keeps their answer: the board the move decided is
    // saved at once (without a history entry), then its counters are stored. A drop, the hammer, a
    // refresh or the continue plays until Finish; a turn and a withdraw are over when they are decided.
    Decision Play(const rules::Move& move);
    // The merge passes alone, on the board as it stands (a board set up cell by cell).
    Decision PlayPasses(uint64_t candidates, int chain, bool byTool);
    // Replaces the kept game (a board a test set up); nothing plays afterwards.
    void Take(const rules::State& state);

    // The piece creator shows a piece (its record, as the file keeps it).
    void ShowPiece(std::shared_ptr<const BlockData> record);
    // No piece fits: the game is over and the move that got there has ended.
    void NoPieceFits(std::shared_ptr<const BlockData> lastShown);
    // The move's playback has ended with the next piece shown: the game is saved, joins the withdraw
    // history unless a tool's piece made it, and the next move may come. False: it may not be saved.
    bool Finish(bool joinHistory);
    // Saves the game as it stands: the file is queued for the writer, and the counters set after it go to
    // the store's file once it is written. False when it may not be written.
    bool Save(bool joinHistory);
    // The game is being replaced: what is left of its playback saves and stores nothing any more, so it
    // never writes over the game that takes its place (the writes it queued are still done), and it takes
    // no new move (Play answers that one plays): a touch the old board still reads in its last frame, such
    // as the hammer's strike under the pause dialog's restart, belongs to the new game.
    void Close();

  private:
    const rules::State& Outside();
    static Decision Busy();
    void Keep(Decision& decision, const rules::State& before, bool plays, bool save);
    void StoreCounters(const rules::State& before);
    void Queue(std::string bytes, bool standsAlone);

    Slot slot_;
    mutable rules::State game_;
    rules::History history_;
    bool playing_ = false;
    bool closed_ = false;
    std::shared_ptr<const BlockData> shownRecord_;
    // Told when a queued write fails; the writer's answers hold it weakly, so a closed game hears none.
    std::shared_ptr<std::function<void()>> notSaved_;
};
