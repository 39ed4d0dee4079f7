// The Qt 5 widgets side of plugins_bench, kept apart so that neither Qt's headers nor the
// platform's meet in one translation unit: a QPlainTextEdit on the offscreen platform, read-only
// like InstrumentView's output field, each frame the widget painted whole into an image of its
// size; times are milliseconds of wall clock.
#pragma once

#include <string>

namespace plugins_peer {

bool Start();
void Stop();

struct EditTimes {
    double set = 0;      // the whole text set, then the first frame
    double repaint = 0;  // a repaint (median of nine)
    double scroll = 0;   // one line down, then its frame (median of nine)
};
EditTimes MeasurePlainTextEdit(const std::string& text, int width, int height);

}  // namespace plugins_peer
