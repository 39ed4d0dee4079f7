// Kept pictures held against their references: <folder>/<name>.png under the source tree,
// plugins/tests/querywatch/reference unless a plug-in's tests name their own (rewritten from the
// picture when TARVEX_UPDATE_REFERENCES is set). Glyphs may differ a little between font builds,
// so a picture matches when at most one pixel in a hundred differs by more than 48 in a channel.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/image_codecs.h"
#include "testing/test_paths.h"

namespace querywatch_windows_test {

// "" when the picture matches its reference, else what differs.
inline std::string DiffersFromReference(
    const std::string& picturePath, const std::string& name,
    const std::string& folder = "plugins/tests/querywatch/reference") {
    const std::string reference = tarvex_test::SourcePath(folder + "/" + name + ".png");
    tarvex::DecodedImage shown, kept;
    if (tarvex::LoadImageFile(picturePath, &shown) != tarvex::ImageError::None)
        return "no picture " + picturePath;
    if (std::getenv("TARVEX_UPDATE_REFERENCES") != nullptr) {
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        tarvex::SaveImageFile(reference, shown);
    }
    if (tarvex::LoadImageFile(reference, &kept) != tarvex::ImageError::None)
        return "no reference " + reference;
    if (shown.width != kept.width || shown.height != kept.height) return "another size";
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
        const std::uint32_t a = shown.pixels[i], b = kept.pixels[i];
        for (int shift = 0; shift <= 16; shift += 8) {
            const int d =
                static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
            if (d > 48 || d < -48) {
                ++differing;
                break;
            }
        }
    }
    if (differing * 100 > shown.pixels.size())
        return std::to_string(differing) + " pixels differ from " + reference;
    return "";
}

}  // namespace querywatch_windows_test
