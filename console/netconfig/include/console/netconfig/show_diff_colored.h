// ShowDiffColored: the display walk of a line comparison (LineDiff's CompareText lists) into two
// gutter panes. Walking both lists in step: two common lines go left and right in `common`; two
// differing lines both in red; a line only on one side goes there in red opposite a placeholder
// line (red, unnumbered) on the other; when one list ends, the other's remaining lines go in red
// opposite placeholders. Lines keep their own line ends. Both panes are appended to, not emptied.
//
// Each pane gets its whole part in one append (AppendColoredRuns), with the same result as one
// append per line: the control lays its lines out once, not once per run of lines. A flag other
// than 0 counts as 1.
#pragma once

#include "linediff.h"
#include "platform/win_types.h"

class CRichEditCtrlEx;

constexpr COLORREF kDiffRed = RGB(255, 0, 0);
constexpr COLORREF kDiffDarkGreen = RGB(0, 100, 0);

void ShowDiffColored(CRichEditCtrlEx& left, CRichEditCtrlEx& right, const LineLists& lists,
                     COLORREF common);
