// Feeds arbitrary bytes to the map canvas's readers. The first byte picks the reader (modulo 2):
//   0  the rest as a map document: on success it is written again and the bytes must read back
//      the same, and it is drawn into a small picture with an element over it; on failure the
//      output document must be left as it was;
//   1  the rest as a connection text: parsed into a property set (a refusal must leave the set
//      as it was), then opened as map data on a canvas whose driver manager knows no driver,
//      which may only answer -3 (refused), -5 (no driver) or 1 ("xdb").
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gis/map_control.h"
#include "gis/map_data.h"
#include "gis/map_document.h"
#include "gis/map_renderer.h"

namespace {

void FuzzMapDocument(const std::uint8_t* data, std::size_t size) {
    gis::MapDocument doc;
    doc.bounds = gis::Extent{1, 2, 3, 4};
    if (gis::ReadMapDocument(std::span(data, size), &doc) != gis::MapDocumentError::None) {
        if (doc.bounds.minX != 1 || doc.bounds.maxY != 4 || !doc.layers.empty()) __builtin_trap();
        return;
    }
    const std::vector<std::uint8_t> written = gis::WriteMapDocument(doc);
    if (written != std::vector<std::uint8_t>(data, data + size)) __builtin_trap();
    std::vector<std::uint32_t> pixels(64 * 48);
    gis::ElementContainer elements;
    auto line = std::make_shared<gis::LineElement>();
    gis::LineString geometry;
    geometry.Append(doc.bounds.minX, doc.bounds.minY);
    geometry.Append(doc.bounds.maxX, doc.bounds.maxY);
    line->SetGeometry(geometry);
    elements.AddElement(line, 1000);
    const gis::Viewport view(doc.bounds, 64, 48);
    gis::RenderMap(gis::RenderTarget{pixels.data(), 64, 48, 64 * 4}, view, doc.layers, elements);
    if (elements.SearchInExtent(view.GetExtent(), view).size() != 1) __builtin_trap();
}

void FuzzConnectionText(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    gis::Properties properties;
    properties.Set("Kept", "yes");
    if (!properties.Parse(text, ";") &&
        (properties.Count() != 1 || properties.Get("Kept") != "yes"))
        __builtin_trap();
    gis::MapControl map;
    map.SetClientSize(32, 24);
    // The program folder is one without a base map: "xdb" opens nothing and still answers 1.
    const int result = gis::OpenMapData(map, text, "/nonexistent-gis-folder");
    if (result != 1 && result != -3 && result != -5) __builtin_trap();
    if (result == 1 && text != "xdb") __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0)
        FuzzMapDocument(data + 1, size - 1);
    else
        FuzzConnectionText(data + 1, size - 1);
    return 0;
}
