// Pictures of boxes: decoded once per resource and shared.
#include "flowchart/flow_chart_pictures.h"

#include <cstring>
#include <map>

#include "platform/modules.h"
#include "platform/resources.h"

namespace flowchart {

namespace {

// Loads pictures from module resources or files and gives them to boxes. Both routes decode the
// bytes and end here, where a failed conversion gives null. Resource pictures also pass through a
// cache, so boxes naming the same resource share one image. The two setters store the picture
// together with its source, and change the box only after loading has worked.
std::shared_ptr<tarvex::Image> ImageOf(const tarvex::DecodedImage& decoded) {
    auto image = std::make_shared<tarvex::Image>();
    if (!image->FromDecoded(decoded)) return nullptr;
    return image;
}

// The module file's own name ("libardd.so"), what a saved chart names it by.
std::string ModuleName(HMODULE module) {
    char path[4096] = {};
    if (GetModuleFileName(module, path, sizeof path) == 0) return {};
    // Only the part after the last slash is kept, so the name does not depend on where the module
    // is installed.
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

}  // namespace

std::shared_ptr<tarvex::Image> PictureFromResource(HMODULE module, const std::string& name) {
    if (module == nullptr || name.empty()) return nullptr;
    // A module's handle may name another module after an unload: the cache starts again then.
    static std::map<std::pair<HMODULE, std::string>, std::shared_ptr<tarvex::Image>> cache;
    static std::uint64_t unloads = tarvex::module_unloads();
    if (unloads != tarvex::module_unloads()) {
        // Drops only the cache's own references; boxes that hold a picture keep it.
        cache.clear();
        unloads = tarvex::module_unloads();
    }
    const auto key = std::make_pair(module, name);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    HRSRC found = FindResource(module, name.c_str(), "IMAGE");
    if (found == nullptr) return nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
    const DWORD size = SizeofResource(module, found);
    tarvex::DecodedImage decoded;
    if (bytes == nullptr || tarvex::DecodeImage(bytes, size, &decoded) != tarvex::ImageError::None)
        return nullptr;
    auto image = ImageOf(decoded);
    // Failures are not remembered, so a later call with the same name tries again.
    if (image) cache[key] = image;
    return image;
}

// Nothing is cached here: each call loads the file anew and gives a separate image.
std::shared_ptr<tarvex::Image> PictureFromFile(const std::string& path) {
    tarvex::DecodedImage decoded;
    if (path.empty() || tarvex::LoadImageFile(path, &decoded) != tarvex::ImageError::None)
        return nullptr;
    return ImageOf(decoded);
}

bool SetBoxPictureResource(Box& box, HMODULE module, const std::string& name) {
    auto image = PictureFromResource(module, name);
    if (!image) return false;
    box.picture = std::move(image);
    box.pictureSource = PictureSource{ModuleName(module), name};
    return true;
}

bool SetBoxPictureFile(Box& box, const std::string& path) {
    auto image = PictureFromFile(path);
    if (!image) return false;
    box.picture = std::move(image);
    // The module part stays empty and the path takes the place of the resource name.
    box.pictureSource = PictureSource{"", path};
    return true;
}

}  // namespace flowchart
