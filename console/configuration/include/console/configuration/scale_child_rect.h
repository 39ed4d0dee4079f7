// Where the children of a resizable dialog go when its client area changes size. Each dialog
// remembers its client rectangle from the previous WM_SIZE (the reference) and re-lays the
// children it wants to follow the new size with a set of flags; afterwards the new client
// rectangle becomes the reference.
#pragma once

#include "platform/win_types.h"

class CWnd;

// The edges of a child and how they follow the client area.
enum ScaleChildFlags : unsigned {
    kScaleKeepLeft = 0x01,      // the left edge is not scaled
    kScaleAnchorRight = 0x02,   // the right edge keeps its distance to the client's right edge
    kScaleKeepTop = 0x04,       // the top edge is not scaled
    kScaleAnchorBottom = 0x08,  // the bottom edge keeps its distance to the client's bottom
    kScaleKeepWidth = 0x10,     // with anchor right: the left edge follows, the width stays
    kScaleKeepHeight = 0x20,    // with keep top the bottom follows the top; else, with anchor
                                // bottom, the top follows the bottom
};

// The flag sets the dialogs use.
constexpr unsigned kScaleStretch = 15;            // lists, trees, page containers
constexpr unsigned kScaleFollowRight = 54;        // buttons at the right: move, keep size
constexpr unsigned kScaleFollowCorner = 58;       // move with the bottom-right corner
constexpr unsigned kScaleStretchWidth = 39;       // stretch horizontally, keep top and height
constexpr unsigned kScaleFollowBottom = 40;       // scaled horizontally, moved with the bottom
constexpr unsigned kScaleRightEdge = 53;          // right edge scaled, the rest stays
constexpr unsigned kScaleRightEdgeAtBottom = 57;  // right edge scaled, moved with the bottom

// Moves the edges of `child` (client coordinates) for a client area that was `reference` and is
// now `width` x `height`. Scaled edges are multiplied first, then divided (truncating toward
// zero); a reference of zero width or height leaves the edges it would scale unchanged, while
// anchored edges still move.
void ScaleChildRect(RECT& child, const RECT& reference, int width, int height, unsigned flags);

// Re-lays the child `id` of `dialog`: its window rectangle in the dialog's client coordinates,
// scaled as above and moved there with repainting. False when the dialog has no such child.
bool ReLayChild(CWnd& dialog, int id, const RECT& reference, int width, int height, unsigned flags);
