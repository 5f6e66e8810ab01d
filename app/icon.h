// The program's icon, drawn with the game's own pieces: a patch of fairway in
// its walls, the cup, the aiming ring around it and the ball, blown up with
// the pixels taller than wide, as the old monitor showed them. The desktop's
// icon file and the browser page's icons are made from it.
#pragma once

#include <cstdint>
#include <vector>

namespace app {

// size x size pixels, 0xRRGGBB, row by row from the top.
std::vector<std::uint32_t> DrawIcon(int size);

}  // namespace app
