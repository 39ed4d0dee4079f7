// The Qt 5 widgets side of console_reportpages_bench's list, grid and tile figures, kept apart so
// that neither Qt's headers nor the platform's meet in one translation unit. Each view shows
// generated rows or items through a model of its own (the way Qt's documentation recommends for
// many rows: the model answers from its data, no item objects), on the offscreen platform,
// scrolled to its middle when made; times are milliseconds of wall clock, each ending with a
// frame (the view painted whole into an image of its size).
#pragma once

#include <memory>

namespace reportpages_peer {

bool Start();
void Stop();

class View {
public:
    // A QTableView of rows x columns of short texts, width x height, rows of `rowHeight` pixels.
    static std::unique_ptr<View> Table(int rows, int columns, int rowHeight, int width, int height);
    // A QListView in icon mode of `count` items (a 32 x 32 icon over a caption) on a grid of
    // cellWidth x cellHeight, width x height.
    static std::unique_ptr<View> Icons(int count, int cellWidth, int cellHeight, int width,
                                       int height);
    virtual ~View() = default;
    // One whole repaint with its frame.
    virtual double Repaint() = 0;
    // One line of the vertical bar, down or up, with its frame.
    virtual double Step(bool down) = 0;
};

}  // namespace reportpages_peer
