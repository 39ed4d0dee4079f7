// The pane order of a multi-pane view as the tree of keys stores it: 25 slots, slot i holding
// the id (0-24) of the pane shown at position i. My views write each value followed by '-'
// ("0-1-...-24-"); hand-tailored views join the values by '-' ("0-1-...-24").
//
// Parsing takes at most 25 numbers and never more text than it is given; slots that get no
// number keep theirs. Pages use the slots as pane ids, so whatever is read is checked once
// parsed: slots that are not a permutation of 0-24 become the identity order.
#pragma once

#include <array>
#include <string>
#include <string_view>

constexpr int kWindowListSlots = 25;
using WindowSlots = std::array<int, kWindowListSlots>;

// 0, 1, 2, ..., 24.
WindowSlots IdentityWindowSlots();

// True when the 25 slots hold each of 0-24 exactly once.
bool IsPaneOrder(const WindowSlots& slots);

// The leading decimal number of `text` as atoi reads it (blanks, a sign, digits; 0 without
// digits), saturated to the int range instead of overflowing.
int ParseLeadingInt(std::string_view text);

// My views' form. Takes the text before the first '-' as the next slot and drops it with the
// '-', again while the rest holds a '-' after its first character; text after the last '-' is
// ignored. So "" sets slot 0 to 0 and "4-7" sets slot 0 to 4 only.
void ParseMyViewWindowList(std::string_view text, WindowSlots& slots);
// Each value as "%d-".
std::string FormatWindowList(const WindowSlots& slots);

// Hand-tailored views' form: every piece between dashes, the one after the last '-' included.
void ParseHandtailorWindowList(std::string_view text, WindowSlots& slots);
// The values joined by '-'.
std::string FormatHandtailorWindowList(const WindowSlots& slots);

// Resets `slots` to the identity order unless they are a permutation of 0-24.
void KeepPaneOrder(WindowSlots& slots);
