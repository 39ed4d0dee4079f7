// The display list of a drawing page: every VML shape of the page as items in page pixels, in
// drawing order (later items on top), made once per load. Painting (cairo for shapes and
// pictures, the platform for text), hit tests and the SVG form all read this one list.
//
// Elements read: group, shape (with shapetype), rect, roundrect, oval, line, polyline, image;
// children fill, stroke, path, textbox, imagedata; links from href, an enclosing a, or the
// area of an image map. Pictures load only from files inside the export folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/image_codecs.h"
#include "vml_page.h"
#include "vml_path.h"
#include "vml_values.h"

namespace vml {

struct TextRun {
    std::string text;  // UTF-8
    std::string face;
    int pixelSize = 13;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Rgb colour;
    double x = 0;  // left, page pixels
    double y = 0;  // top of the line box
    double baseline = 0;
    double width = 0;
};

struct DisplayItem {
    enum Kind { kPath, kImage, kText };
    Kind kind = kPath;
    std::vector<PathOp> path;  // page pixels
    bool filled = false;
    Rgb fill{0xFF, 0xFF, 0xFF};
    double fillOpacity = 1.0;
    bool stroked = false;
    Rgb stroke;
    double strokeWidth = 1.0;
    double strokeOpacity = 1.0;
    std::vector<double> dash;  // on, off, ... in pixels; empty: solid
    bool visible = true;       // false: an image map's area, only for hits
    // kImage: the picture and where it goes; kText: the box the runs were laid out in.
    double x = 0, y = 0, width = 0, height = 0;
    std::shared_ptr<tarvex::DecodedImage> picture;
    std::string pictureFile;
    std::vector<TextRun> runs;
    std::string href;  // UTF-8, as the page gives it
    std::string title;
    // Where the item draws, its outline's half width included (page pixels): painting skips
    // items out of the window.
    double boundLeft = 0, boundTop = 0, boundRight = 0, boundBottom = 0;
};

struct DisplayList {
    std::vector<DisplayItem> items;
    double width = 0;  // the extent of all items, from the page's origin
    double height = 0;
};

// Builds the list of `page`; image sources are relative to `pageFolder` and must lie inside
// `exportFolder`. Paths are read within `limits.maxPathLength`.
DisplayList BuildDisplayList(const Node& page, const std::string& pageFolder,
                             const std::string& exportFolder, const PageLimits& limits);

// The topmost item under page point (x, y): its closed geometry (filled or not), its outline,
// a picture's rectangle, the words of a text box. Null when none is there.
const DisplayItem* HitTest(const DisplayList& list, double x, double y);

// The list as SVG text: a white page of the list's size and one element per item.
std::string DisplayListSvg(const DisplayList& list);

}  // namespace vml
