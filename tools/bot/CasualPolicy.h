#pragma once
// The casual player: no look-ahead, but it follows the mission. Of the drags the board would accept it
// plays one that advances the goal — a drag item's group merged nearer a drag target, stones merged on
// substrates or beside bee cages, stones under a mission item cleared, a merge big enough to make a
// special (or one that sets off a wanted special), a merge that makes a number still asked for — the one
// that advances it most, the bigger merge between equals; with none, the biggest merge (greedy's pick).
// Its scores cap the first star: what a player who reads the mission reaches.

#include <optional>
#include <vector>

#include "Policy.h"

namespace velvoria::bot {

// How much the drag advances the board's mission (0: not at all).
double MissionAdvance(const GameBoard& board, const ScriptedMove& move);
// The casual player's pick among `drags` (none when there is none).
std::optional<ScriptedMove> ChooseCasual(const GameBoard& board, const std::vector<Candidate>& drags);

}  // namespace velvoria::bot
