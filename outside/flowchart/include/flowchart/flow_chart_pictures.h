// Box and background pictures: from a module's "IMAGE" resources (PNG, JPEG, BMP or GIF bytes)
// or from a file the console names. Decoded pictures of a resource are shared by every box that
// shows it, until a module is unloaded.
#pragma once

#include <memory>
#include <string>

#include "flowchart/flow_chart.h"

namespace flowchart {

// The picture of resource `name` of type "IMAGE" in `module`; null when there is none or it does
// not decode.
std::shared_ptr<tarvex::Image> PictureFromResource(HMODULE module, const std::string& name);
// The picture in a file; null when it cannot be read or decoded.
std::shared_ptr<tarvex::Image> PictureFromFile(const std::string& path);

// Sets a box's picture; false (and the box keeps its picture) when none was had.
bool SetBoxPictureResource(Box& box, HMODULE module, const std::string& name);
bool SetBoxPictureFile(Box& box, const std::string& path);

}  // namespace flowchart
