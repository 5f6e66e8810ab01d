// The round's card in the window, never in the game's picture: in a black
// bar beside (or above) the picture where there is room for it, and over the
// picture while Tab is held.
#pragma once

#include <optional>
#include <vector>

#include "backends/window/caption.h"
#include "host/picture/layout.h"
#include "host/scores/scorecard.h"

namespace window {

// The card as lines of text: `wide` a row of nine holes (39 columns) with a
// line of words below once there are any; else a column, one hole a line,
// for a narrow bar.
std::vector<InkedLine> CardLines(const host::Scorecard& card, host::Language language, bool wide);

// In the bar opposite the caption's: the right one where the bars are
// beside the picture, the top one where they are above and below. Nothing
// when no bar holds it.
std::optional<Caption> LayCardInBar(const host::Scorecard& card, host::Language language, host::Size output,
                                    host::Rect picture);
// Over the middle of the picture, framed, as large as the picture allows.
Caption LayCardOver(const host::Scorecard& card, host::Language language, host::Rect picture);

}  // namespace window
