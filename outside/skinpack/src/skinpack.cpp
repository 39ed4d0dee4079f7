// The exports of libSkinpack.so (see skinpack/skinpack.h).
#include "skinpack/skinpack.h"

#include <cstring>
#include <string>

#include "platform/paths.h"
#include "skinpack/skin_text_reader.h"
#include "skinpack_names.h"

namespace {

constexpr const char* kSections[] = {"StringConfig", "ColorConfig",  "BufferConfig",
                                     "IconConfig",   "CursorConfig", "FontConfig"};

std::string ResFile(const char* name) {
    return tarvex::join_path(tarvex::join_path(tarvex::program_folder(), "res"), name);
}

int ServeLayout(SkinpackPairProc proc, void* context) {
    std::string text;
    if (!skinpack::ReadWholeFile(ResFile("ArrangeConfig.txt"), text)) return 0;
    bool ok = skinpack::ReadLayoutText(
        text, [&](bool model, std::string_view name, std::string_view numbers) {
            std::string value = std::string(name) + " " + std::string(numbers);
            proc(context, model ? "BEGIN_IDD_MODEL_DLG" : "IDD_MODEL_ITEM", value.c_str());
        });
    return ok ? 1 : 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void GetResMap(SkinpackNameProc proc,
                                                                 void* context) {
    if (proc == nullptr) return;
    for (const skinpack::PackedImage& image : skinpack::PackedImages())
        proc(context, image.name, image.id);
}

extern "C" __attribute__((visibility("default"))) int GetResConfig(SkinpackPairProc proc,
                                                                   void* context,
                                                                   const char* section) {
    if (proc == nullptr || section == nullptr) return 0;
    try {
        if (std::strcmp(section, "ArrayConfig") == 0) return ServeLayout(proc, context);
        for (const char* known : kSections) {
            if (std::strcmp(section, known) != 0) continue;
            std::string text;
            if (!skinpack::ReadWholeFile(ResFile((std::string(known) + ".txt").c_str()), text))
                return 0;
            skinpack::ReadSectionText(text, [&](std::string_view key, std::string_view value) {
                std::string k(key), v(value);
                proc(context, k.c_str(), v.c_str());
            });
            return 1;
        }
        return 0;
    } catch (...) {
        return 0;
    }
}
