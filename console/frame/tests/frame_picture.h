// Pictures of the whole desktop as the main-window screenshots check them: taken from the headless
// desktop or read back from an X server, kept as PNG under <build>/artefacts/console-frame/,
// compared with kept references, and measured structurally (where a band of one colour starts
// and ends along a line, the colour at a spot) so that the checks hold whatever the fonts draw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace tarvex::display {
class HeadlessDisplay;
}

namespace frame_shots {

// Pixels as 0x00RRGGBB, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return pixels.empty(); }
    // The pixel at (x, y); 0xFFFFFFFF outside the picture.
    std::uint32_t At(int x, int y) const;
};

// The part of `picture` inside `area` (clipped to the picture).
Picture Crop(const Picture& picture, const RECT& area);

// What the headless desktop composes now.
Picture Compose(tarvex::display::HeadlessDisplay& display);

// Writes the picture as <build>/artefacts/console-frame/<name>.png; false when it cannot.
bool Keep(const Picture& picture, const std::string& name);

// The kept reference console/frame/tests/reference/<name>.png (rewritten from `picture` when
// TARVEX_UPDATE_REFERENCES is set); empty when there is none.
Picture Reference(const Picture& picture, const std::string& name);
// The same for <folder>/<name>.png, `folder` relative to the source root (another area's kept
// references).
Picture Reference(const Picture& picture, const std::string& folder, const std::string& name);

// How many pixels differ by more than `tolerance` in any channel (a picture of another size
// differs everywhere); `first` gets the first of them, top row first.
int CountDiffering(const Picture& a, const Picture& b, int tolerance, POINT* first = nullptr);
// The same within `area` only.
int CountDifferingIn(const Picture& a, const Picture& b, const RECT& area, int tolerance);

// Colour distance: the largest difference of one channel.
int Distance(std::uint32_t a, std::uint32_t b);

// Runs of one colour (within `tolerance`) along column `x` from row `top` to row `bottom`
// (exclusive): each run's first row; the run lengths follow from the next start. Used to find
// where the frame's horizontal bands meet.
std::vector<int> RunsDown(const Picture& picture, int x, int top, int bottom, int tolerance = 0);
// The same along row `y`, from column `left` to `right` (exclusive).
std::vector<int> RunsAcross(const Picture& picture, int y, int left, int right, int tolerance = 0);

// The share (0..1) of the pixels of `area` that are `colour` within `tolerance`.
double ShareOf(const Picture& picture, const RECT& area, std::uint32_t colour, int tolerance = 0);

// The most frequent colour of `area`.
std::uint32_t MostFrequent(const Picture& picture, const RECT& area);

// "#RRGGBB" for messages.
std::string Hex(std::uint32_t colour);

}  // namespace frame_shots
