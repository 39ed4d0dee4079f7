// The skin keys of the small state pictures in list rows: a dot coloured by the display state,
// and a sun for the same states of an important monitor. The colours are the tree's icons'
// (EntityIconColour), except that display state 4 shares the red dot.
//
// The alert and event sub-lists of the monitor overview name their pictures by an index of
// their own (0 to 5) that already folds the important mark in; an index outside the table has
// no picture (the empty text), so a cell shows none rather than a wrong one.
#pragma once

#include <string>

// "DOT_S_WHITE", "DOT_S_GREEN", "DOT_S_YELLOW", "DOT_S_RED" (3 and 4), "DOT_S_GRAY" for the
// display states 0 to 5; any other state gives the white dot.
std::string StateDotIcon(int displayState);

// The dot of StateDotIcon, or for an important monitor in display state 1, 2, 3 or 4
// "SUN_S_GREEN", "SUN_S_YELLOW" or "SUN_S_RED". States 0 and 5 keep their dots.
std::string MonitorStateIcon(int displayState, bool important);

// An alert row's picture by its state index: 0 "DOT_S_WHITE", 1 "DOT_S_GREEN", 2 "DOT_S_YELLOW",
// 3 "SUN_S_YELLOW", 4 "DOT_S_RED", 5 "SUN_S_RED"; empty outside 0..5.
const char* AlertStateIcon(int index);

// An event row's picture by its level index: 0 "DOT_S_GREEN", 1 "SUN_S_GREEN", 2 "DOT_S_YELLOW",
// 3 "SUN_S_YELLOW", 4 "DOT_S_RED", 5 "SUN_S_RED"; empty outside 0..5.
const char* EventLevelIcon(int index);
