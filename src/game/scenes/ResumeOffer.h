#pragma once
// The way back into a level the game was interrupted in. At start the kept board (LevelResume) is read
// and checked against its level's file; one that fits is offered to the player over the start screen
// (WindowResumeLevel), or answered from the command line (--resume); one that does not is dropped. A
// yes makes the next game scene set its board up from the kept one.

#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "game/board/BoardState.h"
#include "game/map/StartMenu.h"

namespace velvoria {

// The kept board when it can be resumed. One that cannot (damaged, of a level whose file has changed or
// is gone) is dropped here with a line on stderr, and none comes back.
std::optional<BoardState> ResumableLevel();

// The answer to the offer: yes makes the kept level the one to play, resumed by the next game scene (true
// then); no gives it up (LevelResume::Leave). False when there was nothing to resume.
bool AnswerResumeOffer(bool resume);

// The start screen's hook: when a level can be resumed, its offer (a window of the start menu, made on
// `canvas`) opens at once; a yes opens the game scene through the menu's loading panel, a no closes the
// offer and the start screen goes on.
void OfferLevelResume(engine::Node& canvas, StartMenu& menu);

// A start that skips the start screen (the map, a level) while a level is kept, with no answer from the
// command line (`answered` false): `scene` is the scene asked for, and the scene to open first comes back. A
// windowed game opens the start screen, whose offer comes first, and a no goes on to `scene`; a headless run
// keeps the level untouched for the whole run (it names it on stderr, and a level cannot be started over it).
// Other starts change nothing. Called once per run, before the first scene opens.
int PrepareKeptLevelOffer(int scene, bool headless, bool answered);

// Why the game scene cannot start `level` while a kept level is held for this run, or empty.
std::string HeldLevelProblem(int level);

// The level the game scene is to resume, when the player chose to resume one (it is played whatever
// level the command line named).
std::optional<int> LevelToResume();

// The game scene's hook, for the level it is about to play: the kept board when the player chose to
// resume that level. A level started afresh while another's board is kept leaves that other level, as
// quitting it would.
std::optional<BoardState> TakeResumedLevel(int level);

}  // namespace velvoria
