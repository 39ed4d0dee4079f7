// The colour dialog's rules apart from its window: the basic palette, the swatch grids and the
// red, green and blue fields.
#pragma once

#include <span>
#include <string_view>

#include "platform/win_types.h"

namespace tarvex::color_choice {

constexpr int kBasicColumns = 8;
constexpr int kBasicRows = 6;
constexpr int kCustomColours = 16;

// The 48 basic colours, row by row.
std::span<const COLORREF, kBasicColumns * kBasicRows> BasicColours();

// The first index of `colour` in `colours`, -1 when it is not there.
int IndexOf(std::span<const COLORREF> colours, COLORREF colour);

// A channel from the text of its field: the leading decimal digits (spaces around are allowed),
// at most 255; a text without digits is 0.
BYTE ChannelFromText(std::string_view text);

// A grid of `columns` x `rows` swatches of `cell` x `cell` pixels, `pitch` pixels apart, with its
// first swatch's corner at `origin`: the index of the swatch under `point` (row by row), -1 in a
// gap or outside.
int SwatchAt(POINT origin, int columns, int rows, SIZE cell, SIZE pitch, POINT point);

// Where the next "Add to Custom Colours" writes after writing into `slot`: the next slot,
// back to the first after the last.
int NextCustomSlot(int slot);

}  // namespace tarvex::color_choice
