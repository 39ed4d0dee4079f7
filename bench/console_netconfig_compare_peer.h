// The Qt 5 widgets side of console_netconfig_compare_bench, kept apart so that neither Qt's
// headers nor the platform's meet in one translation unit: two read-only QPlainTextEdit panes
// without wrapping, side by side, holding the lines the two compare panes show in the same
// colours, on the offscreen platform. A frame is both panes painted whole into images of their
// size; times are milliseconds of wall clock.
#pragma once

#include <string>
#include <vector>

namespace netconfig_compare_peer {

bool Start();
void Stop();

// One line of a pane: its text and colour (0x00RRGGBB), or the widget's own text colour.
struct Line {
    std::string text;
    unsigned rgb = 0;
    bool automatic = true;
};

class Panes;
// Both panes made, `width` x `height` each, filled with the lines (untimed) and shown.
Panes* MakePanes(const std::vector<Line>& left, const std::vector<Line>& right, int width,
                 int height);
void FreePanes(Panes* panes);

// Both panes scrolled to the line `line` of the left one, without a frame.
void ScrollTo(Panes& panes, int line);
// The median of `frames` frames of both panes where they are.
double Repaint(Panes& panes, int frames);
// The median of `steps` steps of one page down in both panes, each followed by a frame.
double ScrollPages(Panes& panes, int steps);
// The first line the left pane shows.
int FirstVisibleLine(const Panes& panes);

}  // namespace netconfig_compare_peer
