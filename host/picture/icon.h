// The program's icon, drawn with the game's own pieces: a patch of fairway
// in its walls, the cup, the aiming ring around it and the ball. Each size is
// drawn for itself and blown up by whole numbers, so every game pixel is a
// sharp block: taller than wide where there is room, as the old monitor
// showed them, square in the small sizes.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

// size x size pixels as R, G, B, A bytes, row by row; what the whole game
// pixels leave of the square is see-through. size 16 to 1024.
std::vector<std::uint8_t> DrawIcon(int size);

}  // namespace host
