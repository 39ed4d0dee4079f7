/*
 * Keeps the process-wide registry of codec modules and routes each image operation to the codec
 * that a handle names. OpenImageFile probes the modules by file extension and leaves the module
 * and codec indexes in the handle; later calls pass through Call to that module's dispatch
 * function, which picks the codec. LoadImageCodecs has to run first, since the public operations
 * refuse to work until the loaded flag is set. DecodeTgaMemory takes the same route without
 * opening a file, by preparing the handle itself.
 */
#include "skin/image/image_library.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "skin/image/ds_image_tga.h"

namespace skin {

namespace {

// Records are held through unique_ptr, so their addresses stay put when the vectors grow. Pointers
// given out by ImageFormat last until UnloadImageCodecs.
struct Library {
    bool loaded = false;
    std::vector<std::unique_ptr<DSImageModule>> modules;
    std::vector<std::unique_ptr<DSImageFormat>> formats;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

// The TGA module's own state.
struct TgaModule {
    bool initialised = false;
    std::vector<std::unique_ptr<CDSImageBase>> codecs;
};

TgaModule& TheTgaModule() {
    static TgaModule module;
    return module;
}

// The handle's index is a position in the vector, so a module's index field has to equal its place
// in the registration order.
DSImageModule* ModuleOf(const DSImageHandle* handle) {
    Library& lib = TheLibrary();
    if (handle->moduleIndex < 0 || handle->moduleIndex >= static_cast<int>(lib.modules.size()))
        return nullptr;
    return lib.modules[handle->moduleIndex].get();
}

// The record is untyped: the operation number alone decides what it is cast to in the dispatch
// function, so each caller must pair the two correctly. The loaded test comes first, so a null
// handle before loading yields kImageNotLoaded and not kImageBadArgument.
int Call(DSImageHandle* handle, int operation, int argument, void* record) {
    if (!TheLibrary().loaded) return kImageNotLoaded;
    if (handle == nullptr) return kImageBadArgument;
    DSImageModule* module = ModuleOf(handle);
    if (module == nullptr) return 0;
    return module->dispatch(handle, operation, argument, record);
}

std::string ExtensionOf(const char* path) {
    const char* dot = std::strrchr(path, '.');
    const char* slash = std::strrchr(path, '/');
    // A dot before the last slash belongs to a directory: "a.b/c" has no extension, while
    // "a.b/c.tga" gives "tga".
    if (dot == nullptr || (slash != nullptr && slash > dot)) return {};
    return dot + 1;
}

}  // namespace

int TgaModuleDispatch(DSImageHandle* handle, int operation, int argument, void* record) {
    TgaModule& m = TheTgaModule();
    // These three operations work without a handle, which is how LoadImageCodecs and
    // UnloadImageCodecs can pass null. The rest go on to the checks below.
    switch (operation) {
        case kOpInitialise: {
            if (m.initialised) return kImageAlready;
            // The module record is optional; the codecs are created either way.
            if (auto* module = static_cast<DSImageModule*>(record)) {
                std::strncpy(module->name, "DSSTILLIMAGE_COMMON", sizeof module->name - 1);
                std::strncpy(module->vendor, "Tarvex still images", sizeof module->vendor - 1);
                module->formatCount = 1;
            }
            m.codecs.clear();
            m.codecs.push_back(std::make_unique<CDSImageTga>());
            m.initialised = true;
            return kImageOk;
        }
        case kOpRelease:
            m.codecs.clear();
            m.initialised = false;
            return kImageOk;
        case kOpFormatInfo:
            if (!m.initialised) return kImageNotLoaded;
            if (argument != 0 || record == nullptr) return kImageBadArgument;
            return m.codecs[0]->GetFormatInfo(static_cast<DSImageFormat*>(record));
        default:
            break;
    }
    if (operation < kOpOpen || operation > kOpProbe) return 0;
    if (!m.initialised) return kImageNotLoaded;
    // Answers whether the module is ready without needing a handle: 0 when it is, kImageNotLoaded
    // from the line above when it is not.
    if (operation == kOpInitialised) return 0;
    if (handle == nullptr) return kImageBadArgument;
    if (operation == kOpProbe) {
        const char* extension = static_cast<const char*>(record);
        for (std::size_t i = 0; i < m.codecs.size(); ++i)
            if (m.codecs[i]->CanHandle(extension)) {
                // Later operations on this handle select their codec by this index, so a probe has
                // to succeed before an open.
                handle->codecIndex = static_cast<int>(i);
                return kImageOk;
            }
        return kImageNoCodec;
    }
    if (handle->codecIndex < 0 || handle->codecIndex >= static_cast<int>(m.codecs.size()))
        return kImageBadArgument;
    CDSImageBase& codec = *m.codecs[handle->codecIndex];
    switch (operation) {
        case kOpOpen:
            // The record carries only the path; the mode travels in the handle, so it must be
            // stored there before this operation is sent.
            return codec.OpenFile(handle, static_cast<const char*>(record), handle->openMode);
        case kOpClose:
            return codec.CloseFile(handle);
        case kOpReadInfo:
            return codec.ReadInfo(static_cast<DSImageInfo*>(record), handle);
        case kOpDecode: {
            auto* request = static_cast<DSImageRequest*>(record);
            if (request == nullptr) return kImageBadArgument;
            // The argument overrides whatever depth the request already held.
            request->bitsPerPixel = argument;
            return codec.Decode(request, handle);
        }
        case kOpEncode:
            return codec.Encode(handle, static_cast<const DSImageWrite*>(record));
        default:
            return 0;
    }
}

void InitImageConstants() {}

int LoadImageCodecs() {
    Library& lib = TheLibrary();
    if (lib.loaded) return kImageAlready;
    lib.modules.clear();
    lib.formats.clear();
    auto module = std::make_unique<DSImageModule>();
    module->dispatch = &TgaModuleDispatch;
    module->index = 0;
    // Calls the module directly, because Call would refuse while the library is not yet marked as
    // loaded. If this fails nothing has been registered and a later load can start again.
    int result = module->dispatch(nullptr, kOpInitialise, 0, module.get());
    if (result != kImageOk && result != kImageAlready) return result;
    // Taken before the move below empties the unique_ptr; the module object itself does not move,
    // so m stays valid.
    DSImageModule* m = module.get();
    lib.modules.push_back(std::move(module));
    for (int f = 0; f < m->formatCount; ++f) {
        auto format = std::make_unique<DSImageFormat>();
        format->moduleIndex = m->index;
        format->formatIndex = f;
        format->listIndex = static_cast<int>(lib.formats.size());
        m->dispatch(nullptr, kOpFormatInfo, f, format.get());
        lib.formats.push_back(std::move(format));
    }
    std::printf("Load Image Count %d\n", static_cast<int>(lib.formats.size()));
    // Set last, so that operations through Call are refused until modules and formats are both in
    // place.
    lib.loaded = true;
    return kImageOk;
}

int UnloadImageCodecs() {
    Library& lib = TheLibrary();
    if (!lib.loaded) return kImageNotLoaded;
    lib.formats.clear();
    // The modules must still be in the list here, as each is told to drop its codecs before its
    // record is destroyed. Close open handles before unloading: afterwards CloseImage returns
    // kImageNotLoaded and does not reach the codec.
    for (auto& module : lib.modules) module->dispatch(nullptr, kOpRelease, 0, module.get());
    lib.modules.clear();
    lib.loaded = false;
    return kImageOk;
}

bool ImageCodecsLoaded() { return TheLibrary().loaded; }

const DSImageFormat* ImageFormat(int index) {
    Library& lib = TheLibrary();
    if (index < 0 || index >= static_cast<int>(lib.formats.size())) return nullptr;
    return lib.formats[index].get();
}

int OpenImageFile(DSImageHandle* handle, const char* path, std::uint32_t mode) {
    Library& lib = TheLibrary();
    if (!lib.loaded) return kImageNotLoaded;
    if (handle == nullptr || path == nullptr) return kImageBadArgument;
    std::string extension = ExtensionOf(path);
    for (auto& module : lib.modules) {
        // Stored before the probe, so the handle already names the right module when one accepts.
        // When none does, it is left at the last module tried.
        handle->moduleIndex = module->index;
        if (module->dispatch(handle, kOpProbe, 0, extension.data()) != kImageOk) continue;
        handle->openMode = mode;
        // The first module that takes the extension settles the outcome; if its open fails, no
        // other module is asked.
        return module->dispatch(handle, kOpOpen, 0, const_cast<char*>(path));
    }
    return kImageNoCodec;
}

int ReadImageInfo(DSImageHandle* handle, DSImageInfo* info) {
    if (info == nullptr) return kImageBadArgument;
    return Call(handle, kOpReadInfo, 0, info);
}

int DecodeImage(DSImageHandle* handle, std::uint32_t* pixels, int width, int height) {
    if (pixels == nullptr) return kImageBadArgument;
    DSImageRequest request{pixels, width, height, 32};
    // Pixels are requested at 32 bits, and the codec checks width and height against the image, so
    // they should come from ReadImageInfo on the same handle.
    return Call(handle, kOpDecode, 32, &request);
}

int EncodeImage(DSImageHandle* handle, const DSImageWrite* image) {
    if (image == nullptr) return kImageBadArgument;
    // The cast only fits the untyped record parameter; the dispatch function turns it back into a
    // pointer to const.
    return Call(handle, kOpEncode, 0, const_cast<DSImageWrite*>(image));
}

int CloseImage(DSImageHandle* handle) { return Call(handle, kOpClose, 0, nullptr); }

int DecodeTgaMemory(const unsigned char* data, std::size_t size, std::vector<std::uint32_t>& pixels,
                    int& width, int& height) {
    // The handle stores the size in 32 bits, so a larger one would be cut short.
    if (data == nullptr || size > 0xFFFFFFFFu) return kImageBadArgument;
    // Zeroing sets moduleIndex and codecIndex to 0, which is the TGA codec, so no probe is needed.
    DSImageHandle handle{};
    // The bytes are not copied here, so the caller's buffer must stay unchanged until the call
    // returns.
    handle.data = data;
    handle.dataSize = static_cast<std::uint32_t>(size);
    handle.file = -1;
    handle.openMode = kImageRead | kOpenExisting;
    DSImageInfo info;
    int result = ReadImageInfo(&handle, &info);
    if (result != kImageOk) return result;
    // Its size is bounded because ReadImageInfo has already refused empty or oversized images.
    // Decoding into a local block keeps the caller's vector as it was if the decode fails.
    std::vector<std::uint32_t> block(static_cast<std::size_t>(info.width) * info.height, 0);
    result = DecodeImage(&handle, block.data(), info.width, info.height);
    CloseImage(&handle);
    if (result != kImageOk) return result;
    pixels = std::move(block);
    width = info.width;
    height = info.height;
    return kImageOk;
}

}  // namespace skin
