#pragma once
// The way back into a level the game was interrupted in. At start the kept board (LevelResume) is read
// and checked against its level's file; one that fits is offered to the player over the start screen
// (WindowResumeLevel), or answered from the command line (--resume); one that does not is dropped. A
// yes makes the next game scene set its board up from the kept one.

#include <optional>

#include "engine/core/Node.h"
#include "game/board/BoardSnapshot.h"

namespace velvoria {

// The kept board when it can be resumed. One that cannot (damaged, of a level whose file has changed or
// is gone) is dropped here with a line on stderr, and none comes back.
std::optional<BoardSnapshot> ResumableLevel();

// The answer to the offer: yes makes the kept level the one to play, resumed by the next game scene (true
// then); no gives it up (LevelResume::Leave). False when there was nothing to resume.
bool AnswerResumeOffer(bool resume);

// The start scene's hook: when a level can be resumed, its offer opens over the scene at once, on a
// canvas of its own; a yes opens the game scene, a no closes the offer and the start screen goes on.
void OfferLevelResume(engine::Node& sceneRoot);

// The game scene's hook, for the level it is about to play: the kept board when the player chose to
// resume that level. A level started afresh while another's board is kept leaves that other level, as
// quitting it would.
std::optional<BoardSnapshot> TakeResumedLevel(int level);

}  // namespace velvoria
