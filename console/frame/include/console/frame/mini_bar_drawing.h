// What the two collapsed side bars (CHqLeftMiniView, CHqRightMiniView) draw alike: the frame's
// background with a bordered panel inset by 4 pixels, the title band across its top, and the
// title button's place.
#pragma once

#include "platform/gdi.h"

class CDSBufferDC;
class CWnd;

namespace mini_bar {

constexpr int kTitleBandHeight = 200;  // from the panel's top edge
// The title button (18 x 17) sits this far left of the right edge and below the top.
constexpr int kTitleButtonRight = 35;
constexpr int kTitleButtonTop = 11;
constexpr int kTitleButtonWidth = 18;
constexpr int kTitleButtonHeight = 17;

// Fills the background, the panel's border and face, and the title band into (0, 0, width,
// height); leaves the text background colour at the frame's back colour.
void DrawPanel(CDSBufferDC& buffer, int width, int height);
// Moves `button` (without resizing) to its place in `owner`'s client area and redraws it.
void PlaceTitleButton(CWnd& owner, CWnd& button);

}  // namespace mini_bar
