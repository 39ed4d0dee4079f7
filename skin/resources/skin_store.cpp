/*
 * Serves the current skin's colours, strings, images, icons, cursors, fonts and dialog layouts by
 * key. Sections are read as text into raw tables, from Skinpack or the skin folder's files; a
 * lookup parses a raw text on first use and caches the result with a reference count, which the
 * release functions count down. Layouts skip that step and go straight into a table of models. All
 * state sits in one Store behind a non-recursive mutex, so functions ending in Locked expect it
 * held. InitSkinCaches has to run before a skin folder is set, as sections without tables are
 * skipped.
 */
#include "skin/resources/skin_store.h"

#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "foundation/containers/hash_table.h"
#include "platform/gdi.h"
#include "platform/icons.h"
#include "platform/message_box.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "skin/image/image_files.h"
#include "skin/image/image_library.h"
#include "skin/resources/skin_image_policy.h"
#include "skin/resources/skin_text.h"
#include "skin/resources/skin_values.h"
#include "skinpack/skin_text_reader.h"
#include "skinpack/skinpack.h"

namespace skin {

namespace {

// The largest unpacked image archive member the store accepts.
constexpr zip_uint64_t kMaxUnzipped = 64u * 1024 * 1024 + 4096;

// Indexed by section number, as are kParsedFree and the raw and parsed tables, so all of them must
// keep one order. These are the names passed to GetResConfig and, with ".txt" added, the file
// names, except for the last section.
const char* const kSectionNames[kSectionCount] = {"StringConfig", "ColorConfig",  "BufferConfig",
                                                  "IconConfig",   "CursorConfig", "FontConfig",
                                                  "ArrayConfig"};

// What `value` and `info` hold depends on the section: an image has its pixels and a DSSkinImage,
// a font its handle and a FontInfo, while colours, strings, icons and cursors leave `info` null.
// `count` starts at 1 with the lookup that makes the entry.
struct SkinCacheEntry {
    void* value;
    void* info;
    std::int32_t count;
    bool placeholder = false;  // an image the plug-ins' build could not load
};

struct FontInfo {
    std::int32_t height, escapement, weight;
    char face[32];
};

struct SkinDialogItem {
    std::int32_t x, y, width, height;
    char id[16];
};

// Owns `items`; FreeModel destroys that table and its contents before the model itself.
struct SkinDialogModel {
    std::int32_t x, y, width, height;
    char id[16];
    vorn::HashTable* items;
};

// Keys share a bucket by their first character: taken signed, remainder modulo 32 with its sign.
std::uint32_t KeyFirstCharHash(const void* key) {
    // 'C' is 67 and gives 3; the byte 0xC4 is -60 as a signed char and gives -28, which becomes
    // 4294967268 when made unsigned. Keys such as COLOR_MENU_TEXT and COLOR_EDIT_TEXT therefore
    // collide, and KeyEquals tells them apart.
    int c = static_cast<signed char>(*static_cast<const char*>(key));
    return static_cast<std::uint32_t>(c % 32);
}

// Returns 1 for equal keys, the reverse of strcmp's 0.
int KeyEquals(const void* a, const void* b) {
    return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b)) == 0;
}

void FreeRawValue(void* value) { std::free(value); }

// Fits the sections whose value and info both come from malloc or are null: strings, colours and
// images.
void FreeBlockEntry(void* value) {
    auto* e = static_cast<SkinCacheEntry*>(value);
    std::free(e->value);
    std::free(e->info);
    delete e;
}

void FreeCursorEntry(void* value) {
    auto* e = static_cast<SkinCacheEntry*>(value);
    if (e->value) DestroyCursor(static_cast<HCURSOR>(e->value));
    std::free(e->info);
    delete e;
}

// An icon record holds references of its images, not the images: they are released by key.
void FreeIconEntry(void* value) {
    auto* e = static_cast<SkinCacheEntry*>(value);
    delete static_cast<DSSkinIcon*>(e->value);
    delete e;
}

void FreeFontEntry(void* value) {
    auto* e = static_cast<SkinCacheEntry*>(value);
    if (e->value) DeleteObject(static_cast<HFONT>(e->value));
    std::free(e->info);
    delete e;
}

// One function per section, in section order. The parsed tables get them in InitSkinCaches and
// ClearLocked applies them to retired entries, so a section that changes how it allocates must
// change its function here too.
const vorn::HashTableValueFreeFn kParsedFree[kSectionCount] = {
    &FreeBlockEntry,  &FreeBlockEntry, &FreeBlockEntry, &FreeIconEntry,
    &FreeCursorEntry, &FreeFontEntry,  &FreeBlockEntry};

void FreeItem(void* value) { delete static_cast<SkinDialogItem*>(value); }

void FreeModel(void* value) {
    auto* m = static_cast<SkinDialogModel*>(value);
    vorn::HashTableDestroy(m->items, 1);
    delete m;
}

vorn::HashTable* MakeTable(vorn::HashTableValueFreeFn valueFree) {
    return vorn::HashTableCreate(32, &KeyFirstCharHash, &KeyEquals, nullptr, nullptr, valueFree);
}

struct Store {
    std::mutex mutex;
    vorn::HashTable* raw[kSectionCount] = {};
    vorn::HashTable* parsed[kSectionCount] = {};
    vorn::HashTable* models = nullptr;
    std::string folder;
    bool folderSet = false;
    bool fromFiles = false;  // the sections come from the skin folder's text files
    HMODULE skinpack = nullptr;
    std::map<std::string, int> resourceNames;
    // Entries released to zero whose values callers may still hold (every kind but images):
    // freed with the tables' contents.
    std::vector<std::pair<int, SkinCacheEntry*>> retired;
    std::set<std::string> placeholderLogged;  // image keys reported once
    // Moves whenever a key may come to stand for another value (SkinGeneration).
    unsigned generation = 0;
};

// An object, not a heap block: a library that carries the toolkit and is unloaded takes it along.
Store& TheStore() {
    static Store store;
    return store;
}

char* CopyText(const char* text) {
    std::size_t n = std::strlen(text) + 1;
    char* out = static_cast<char*>(std::malloc(n));
    if (out) std::memcpy(out, text, n);
    return out;
}

// Always terminates `out`, so `size` must be at least 1: with 0, size - 1 would wrap to the
// largest size_t. A 16-byte id keeps 15 characters.
void CopyCut(char* out, std::size_t size, const std::string& text) {
    std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// The process ends here: a box with the reason (also on standard error), then exit code 1.
[[noreturn]] void Fatal(const std::string& text) {
    MessageBox(nullptr, text.c_str(), "", MB_OK);
    for (;;) _exit(1);
}

// Unpacks the first member of a ZIP held in memory, refusing members above kMaxUnzipped.
bool FirstMember(const void* data, std::size_t size, std::vector<unsigned char>& out) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 means that libzip does not take over `data`, which therefore has to stay valid until
    // the archive is discarded.
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        return false;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    // On failure the source still belongs to this function; after a successful open the archive
    // owns it and zip_discard releases it.
    if (archive == nullptr) {
        zip_source_free(source);
        return false;
    }
    bool ok = false;
    zip_stat_t st;
    zip_stat_init(&st);
    // The stated size is checked before the buffer is allocated, so an entry claiming more than
    // 67112960 bytes is refused without reserving memory for it.
    if (zip_get_num_entries(archive, 0) > 0 && zip_stat_index(archive, 0, 0, &st) == 0 &&
        (st.valid & ZIP_STAT_SIZE) && st.size <= kMaxUnzipped) {
        if (zip_file_t* file = zip_fopen_index(archive, 0, 0)) {
            out.resize(static_cast<std::size_t>(st.size));
            zip_int64_t n = out.empty() ? 0 : zip_fread(file, out.data(), out.size());
            unsigned char extra;
            // The member must hold exactly the size its entry states.
            ok = n == static_cast<zip_int64_t>(out.size()) && zip_fread(file, &extra, 1) == 0;
            zip_fclose(file);
        }
    }
    zip_discard(archive);
    return ok;
}

// Loads an image of the Skinpack module by its resource name; false on any failure.
bool LoadSkinImageResource(Store& s, const std::string& path, std::vector<std::uint32_t>& pixels,
                           int& width, int& height) {
    if (s.skinpack == nullptr) return false;
    // The path is matched byte for byte against the names from GetResMap; an unknown one leaves id
    // 0. The mask keeps the 16 bits that MAKEINTRESOURCE can carry.
    auto it = s.resourceNames.find(path);
    int id = it == s.resourceNames.end() ? 0 : (it->second & 0xFFFF);
    HRSRC found = FindResourceA(s.skinpack, MAKEINTRESOURCE(id), "ZIP");
    if (found == nullptr) return false;
    HGLOBAL loaded = LoadResource(s.skinpack, found);
    // These bytes belong to the module and are not freed here. The caller holds the mutex, so
    // FreeSkinpack cannot take the handle and unload the library while they are decoded.
    const void* bytes = LockResource(loaded);
    DWORD size = SizeofResource(s.skinpack, found);
    if (bytes == nullptr || size == 0) return false;
    return DecodePackedImage(bytes, size, pixels, width, height);
}

// Without Skinpack, the packed image file of that path below the skin folder; false on any
// failure.
bool LoadSkinImageFile(const std::string& full, std::vector<std::uint32_t>& pixels, int& width,
                       int& height) {
    std::string bytes;
    if (full.empty() || !skinpack::ReadWholeFile(full, bytes)) return false;
    return DecodePackedImage(bytes.data(), bytes.size(), pixels, width, height);
}

// Takes no reference. A table that does not exist yet reads as a miss, so callers that mean to
// insert have to test the table themselves.
SkinCacheEntry* Cached(Store& s, int section, const char* key) {
    if (s.parsed[section] == nullptr) return nullptr;
    return static_cast<SkinCacheEntry*>(vorn::HashTableSearch(s.parsed[section], key));
}

// The text belongs to the table and may be freed by the next clear, so it is used under the lock
// or copied before the lock is let go.
const char* Raw(Store& s, int section, const char* key) {
    if (s.raw[section] == nullptr) return nullptr;
    return static_cast<const char*>(vorn::HashTableSearch(s.raw[section], key));
}

// Empties the tables but keeps them, along with the Skinpack handle, the resource names and the
// list of placeholder keys already logged. Pointers and handles given out from the cache, retired
// ones included, become invalid here.
void ClearLocked(Store& s) {
    ++s.generation;
    for (auto& [section, entry] : s.retired) kParsedFree[section](entry);
    s.retired.clear();
    for (int i = 0; i < kSectionCount; ++i) {
        if (s.raw[i]) vorn::HashTableClear(s.raw[i], 1);
        if (s.parsed[i]) vorn::HashTableClear(s.parsed[i], 1);
    }
    if (s.models) vorn::HashTableClear(s.models, 1);
    s.folder.clear();
    s.folderSet = false;
    s.fromFiles = false;
}

// Travels as the callback's context through one section load. `failed` stays set once raised and
// makes TakePair ignore the remaining pairs; `current` is the model that receives the items that
// follow it.
struct SectionLoad {
    Store* store;
    int section;
    SkinDialogModel* current = nullptr;
    bool failed = false;
};

// Called back while the mutex is held. Ordinary sections store a copy of the text under its key;
// in the layout section the key only tells a model from an item, and the name and rectangle come
// out of the value.
void TakePair(void* context, const char* key, const char* value) {
    auto* load = static_cast<SectionLoad*>(context);
    Store& s = *load->store;
    if (load->failed || key == nullptr || value == nullptr) return;
    if (load->section != kArrayConfig) {
        char* copy = CopyText(value);
        if (copy == nullptr || !vorn::HashTableInsert(s.raw[load->section], key, copy)) {
            std::free(copy);
            load->failed = true;
        }
        return;
    }
    ModelValue v = ParseModelValue(value);
    // A layout value that does not parse is skipped and does not fail the section.
    if (!v.ok) return;
    if (std::strcmp(key, "BEGIN_IDD_MODEL_DLG") == 0) {
        auto* model = new SkinDialogModel{v.rect[0], v.rect[1], v.rect[2],
                                          v.rect[3], {},        MakeTable(&FreeItem)};
        CopyCut(model->id, sizeof model->id, v.id);
        // The table owns the model only after a successful insert; until then it is freed here.
        // `current` moves last, so it never names a model that was freed.
        if (model->items == nullptr || !vorn::HashTableInsert(s.models, model->id, model)) {
            FreeModel(model);
            load->failed = true;
            return;
        }
        load->current = model;
        return;
    }
    if (load->current == nullptr) {
        load->failed = true;  // an item before any model
        return;
    }
    auto* item = new SkinDialogItem{v.rect[0], v.rect[1], v.rect[2], v.rect[3], {}};
    CopyCut(item->id, sizeof item->id, v.id);
    if (!vorn::HashTableInsert(load->current->items, item->id, item)) {
        delete item;
        load->failed = true;
    }
}

// A section from its text file in the skin folder, through the reader Skinpack serves it with
// (the layouts as Skinpack delivers them: each model before its items).
int LoadSectionFileLocked(Store& s, int section) {
    // The layouts' file name differs from the section name ArrayConfig that Skinpack is asked for.
    const std::string name = section == kArrayConfig ? "ArrangeConfig.txt"
                                                     : std::string(kSectionNames[section]) + ".txt";
    std::string text;
    if (!skinpack::ReadWholeFile(tarvex::join_path(s.folder, name), text)) return 0;
    SectionLoad load{&s, section};
    bool read = true;
    if (section == kArrayConfig) {
        read = skinpack::ReadLayoutText(
            text, [&load](bool model, std::string_view id, std::string_view numbers) {
                const std::string value = std::string(id) + " " + std::string(numbers);
                TakePair(&load, model ? "BEGIN_IDD_MODEL_DLG" : "IDD_MODEL_ITEM", value.c_str());
            });
    } else {
        skinpack::ReadSectionText(text, [&load](std::string_view key, std::string_view value) {
            // A string_view need not end in a null character, which TakePair's C strings require,
            // hence the copies.
            const std::string k(key), v(value);
            TakePair(&load, k.c_str(), v.c_str());
        });
    }
    return read && !load.failed ? 1 : 0;
}

// Adds to what the tables hold and clears nothing. Values already parsed stay cached, so reading a
// section again does not by itself change what a cached key returns.
int LoadSectionLocked(Store& s, int section) {
    if (section < 0 || section >= kSectionCount) return 0;
    if (s.fromFiles) {
        if (section == kArrayConfig ? s.models == nullptr : s.raw[section] == nullptr) return 0;
        ++s.generation;
        return LoadSectionFileLocked(s, section);
    }
    if (s.skinpack == nullptr) return 0;
    auto get = reinterpret_cast<GetResConfigFn>(GetProcAddress(s.skinpack, "GetResConfig"));
    if (get == nullptr) return 0;
    if (section == kArrayConfig ? s.models == nullptr : s.raw[section] == nullptr) return 0;
    // Moved before the pairs arrive, because a load that fails halfway can still leave new texts
    // in the table.
    ++s.generation;
    SectionLoad load{&s, section};
    int served = get(&TakePair, &load, kSectionNames[section]);
    return served == 1 && !load.failed ? 1 : 0;
}

// The skin folder joined with a skin path, in the file system's spelling (a skin path may be
// written with either slash), cut to 259 characters.
// Longer results are refused (empty): a cut path could name another file.
std::string FullPath(const std::string& folder, std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    std::string full = tarvex::join_path(folder, path);
    // 259 characters and a terminator fill the 260-byte buffer of MakeSkinFilePath exactly, so its
    // CopyCut never shortens a path.
    if (full.size() > 259) full.clear();
    return full;
}

std::string Cut(const char* text, std::size_t limit) {
    std::string out(text ? text : "");
    if (out.size() > limit) out.resize(limit);
    return out;
}

}  // namespace

bool DecodePackedImage(const void* data, std::size_t size, std::vector<std::uint32_t>& pixels,
                       int& width, int& height) {
    if (data == nullptr || size == 0) return false;
    std::vector<unsigned char> tga;
    if (!FirstMember(data, size, tga)) return false;
    return DecodeTgaMemory(tga.data(), tga.size(), pixels, width, height) == kImageOk;
}

int LoadSkinpack() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.skinpack == nullptr) {
        s.skinpack = LoadLibraryA("Skinpack.dll");
        ++s.generation;
    }
    if (s.skinpack == nullptr) return 0;
    auto get = reinterpret_cast<GetResMapFn>(GetProcAddress(s.skinpack, "GetResMap"));
    if (get == nullptr) return 0;
    // The names are read only while the map is empty. The lambda captures nothing, so that it
    // converts to a plain function pointer, and gets the map through `context`; emplace keeps the
    // first id if a name comes twice.
    if (s.resourceNames.empty())
        get(
            [](void* context, const char* name, int id) {
                if (name) static_cast<std::map<std::string, int>*>(context)->emplace(name, id);
            },
            &s.resourceNames);
    return 1;
}

void FreeSkinpack() {
    Store& s = TheStore();
    HMODULE module;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        module = s.skinpack;
        s.skinpack = nullptr;
        s.resourceNames.clear();
        ++s.generation;
    }
    // Unloading happens outside the lock, so that the library's own shutdown code does not run
    // with the mutex held; the handle was cleared first, so later lookups do not find it.
    if (module) FreeLibrary(module);
}

bool SkinpackLoaded() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.skinpack != nullptr;
}

// Creates only the tables that are missing, so it may be called again, also to finish after a
// failure: tables made before the failing one stay.
int InitSkinCaches() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (int i = 0; i < kSectionCount; ++i) {
        if (s.raw[i] == nullptr && (s.raw[i] = MakeTable(&FreeRawValue)) == nullptr) return 0;
        if (s.parsed[i] == nullptr && (s.parsed[i] = MakeTable(kParsedFree[i])) == nullptr)
            return 0;
    }
    if (s.models == nullptr && (s.models = MakeTable(&FreeModel)) == nullptr) return 0;
    return 1;
}

// Needs Skinpack loaded, since without it the first section that has tables fails. Sections are
// loaded in order and the first failure ends the call with 0, leaving the earlier sections and the
// new folder in place. With no tables at all it loads nothing and returns 1.
int SetSkinFolder(const char* folder) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Only a folder set earlier triggers the clear, so raw values added before the first folder
    // survive it.
    if (s.folderSet) ClearLocked(s);
    s.folder = folder ? folder : "";
    s.folderSet = true;
    for (int i = 0; i < kSectionCount; ++i) {
        if (s.raw[i] == nullptr || s.parsed[i] == nullptr) continue;
        if (!LoadSectionLocked(s, i)) return 0;
    }
    return 1;
}

int SetSkinFolderFromFiles(const char* folder) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.folderSet) ClearLocked(s);
    s.folder = folder ? folder : "";
    s.folderSet = true;
    // Set after ClearLocked, which resets it, and before the loads, which choose their source by
    // it.
    s.fromFiles = true;
    for (int i = 0; i < kSectionCount; ++i) {
        if (s.raw[i] == nullptr || s.parsed[i] == nullptr) continue;
        if (!LoadSectionLocked(s, i)) return 0;
    }
    return 1;
}

int LoadSkinConfigSection(int section) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return LoadSectionLocked(s, section);
}

void ClearSkinTables() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    ClearLocked(s);
}

void FreeSkinCaches() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Has to run as well as the destroys below: retired entries are no longer in any table, so
    // destroying the tables alone would leak them.
    ClearLocked(s);
    for (int i = 0; i < kSectionCount; ++i) {
        vorn::HashTableDestroy(s.raw[i], 1);
        vorn::HashTableDestroy(s.parsed[i], 1);
        // Null makes lookups miss and lets InitSkinCaches build the tables again.
        s.raw[i] = s.parsed[i] = nullptr;
    }
    vorn::HashTableDestroy(s.models, 1);
    s.models = nullptr;
    s.placeholderLogged.clear();
}

// Gives 0 and an empty string for a joined path above 259 characters; a null `path` is joined as
// an empty one. The folder is copied under the lock and the joining is done without it.
int MakeSkinFilePath(const char* path, char out[260]) {
    if (out == nullptr) return 0;
    Store& s = TheStore();
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        folder = s.folder;
    }
    std::string full = FullPath(folder, path ? path : "");
    CopyCut(out, 260, full);
    return full.empty() ? 0 : 1;
}

namespace {

// GetSkinColor with or without the reference of a key already cached (a new entry always
// starts at one).
int LookUpSkinColor(const char* key, std::uint32_t* out, bool addReference) {
    // A miss leaves `out` untouched, which is what lets SkinColour preset its fallback. For a key
    // not yet cached, three calls through GetSkinColor leave a count of 3, three through
    // GetSkinColorKept a count of 1.
    if (key == nullptr || out == nullptr) return 0;
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (SkinCacheEntry* e = Cached(s, kColorConfig, key)) {
        if (addReference) ++e->count;
        *out = *static_cast<std::uint32_t*>(e->value);
        return 1;
    }
    const char* text = Raw(s, kColorConfig, key);
    if (text == nullptr || s.parsed[kColorConfig] == nullptr) return 0;
    auto* value = static_cast<std::uint32_t*>(std::malloc(sizeof(std::uint32_t)));
    if (value == nullptr) return 0;
    *value = ParseColorValue(text);
    auto* entry = new SkinCacheEntry{value, nullptr, 1};
    if (!vorn::HashTableInsert(s.parsed[kColorConfig], key, entry)) {
        FreeBlockEntry(entry);
        return 0;
    }
    *out = *value;
    return 1;
}

}  // namespace

int GetSkinColor(const char* key, std::uint32_t* out) { return LookUpSkinColor(key, out, true); }

int GetSkinColorKept(const char* key, std::uint32_t* out) {
    return LookUpSkinColor(key, out, false);
}

namespace {

// One reference back; at zero the entry leaves the cache. Images are freed with it; every other
// value is retired, so that whoever still holds it keeps a valid value until the tables clear.
int ReleaseLocked(Store& s, int section, const char* key) {
    // Layouts have no counted entries, so kArrayConfig is refused like a section out of range.
    if (key == nullptr || section < 0 || section >= kArrayConfig) return 0;
    SkinCacheEntry* e = Cached(s, section, key);
    if (e == nullptr) return 0;
    if (--e->count > 0) return 1;
    if (section == kBufferConfig) {
        // The last argument decides who frees the value: 1 lets the table free the entry, so image
        // pixels are gone after the last release; 0 only unlinks it, and `retired` takes
        // ownership.
        vorn::HashTableRemove(s.parsed[section], key, 1);
    } else {
        vorn::HashTableRemove(s.parsed[section], key, 0);
        s.retired.emplace_back(section, e);
    }
    return 1;
}

// Caches a 1 x 1 transparent image for a key the plug-ins' build cannot draw, reporting the key
// the first time. Null when even that cannot be made.
SkinCacheEntry* PlaceholderLocked(Store& s, const char* key, const std::string& reason) {
    // insert reports true only for a key not seen before. The set outlives skin changes and is
    // emptied by FreeSkinCaches, so a key is not reported again for the next skin.
    if (s.placeholderLogged.insert(key).second) {
        std::fprintf(stderr, "skin: %s; drawn as an empty 1 x 1 image\n", reason.c_str());
        std::fflush(stderr);
    }
    if (s.parsed[kBufferConfig] == nullptr) return nullptr;
    auto* pixel = static_cast<std::uint32_t*>(std::calloc(1, sizeof(std::uint32_t)));
    auto* record = static_cast<DSSkinImage*>(std::malloc(sizeof(DSSkinImage)));
    if (pixel == nullptr || record == nullptr) {
        std::free(pixel);
        std::free(record);
        return nullptr;
    }
    *record = DSSkinImage{1, 1, 0, 0, 0, 0, 0};
    auto* entry = new SkinCacheEntry{pixel, record, 1, true};
    if (!vorn::HashTableInsert(s.parsed[kBufferConfig], key, entry)) {
        FreeBlockEntry(entry);
        return nullptr;
    }
    return entry;
}

}  // namespace

// Returns 1 for a real image and 0 for a placeholder, whose pointers are still filled in and whose
// reference still counts. Without the placeholder policy a failure does not return at all. Either
// output may be null; the reference is taken all the same, and the pointers stay valid until the
// last release or a clear.
int GetSkinImage(const char* key, std::uint32_t** pixels, DSSkinImage** info) {
    Store& s = TheStore();
    std::string fatal;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (SkinCacheEntry* e = key ? Cached(s, kBufferConfig, key) : nullptr) {
            ++e->count;
            if (pixels) *pixels = static_cast<std::uint32_t*>(e->value);
            if (info) *info = static_cast<DSSkinImage*>(e->info);
            return e->placeholder ? 0 : 1;
        }
        const char* text = key ? Raw(s, kBufferConfig, key) : nullptr;
        if (text == nullptr) {
            fatal = "Error Happened while Get Icon " + Cut(key, 260) + ".";
        } else {
            BufferValue v = ParseBufferValue(text);
            std::string full = FullPath(s.folder, v.path);
            std::vector<std::uint32_t> block;
            int width = 0, height = 0;
            // Skinpack wins when it is loaded, even if the sections came from files; image files
            // are tried only without it and only after SetSkinFolderFromFiles.
            const bool loaded = s.skinpack != nullptr
                                    ? LoadSkinImageResource(s, v.path, block, width, height)
                                    : s.fromFiles && LoadSkinImageFile(full, block, width, height);
            if (!loaded) {
                std::printf("LoadBitmap = %s\n", full.c_str());
                std::fflush(stdout);
                fatal = "LoadResource Failed :" + full;
            } else {
                // The decoded block is copied into malloc memory because FreeBlockEntry releases
                // pixels and record with free.
                auto* bytes = static_cast<std::uint32_t*>(std::malloc(block.size() * 4));
                auto* record = static_cast<DSSkinImage*>(std::malloc(sizeof(DSSkinImage)));
                if (bytes == nullptr || record == nullptr) {
                    std::free(bytes);
                    std::free(record);
                    fatal = "LoadResource Failed :" + full;
                } else {
                    std::memcpy(bytes, block.data(), block.size() * 4);
                    *record = DSSkinImage{width,       height,      v.mode,     v.margin[0],
                                          v.margin[1], v.margin[2], v.margin[3]};
                    auto* entry = new SkinCacheEntry{bytes, record, 1};
                    if (!vorn::HashTableInsert(s.parsed[kBufferConfig], key, entry)) {
                        FreeBlockEntry(entry);
                        fatal = "LoadResource Failed :" + full;
                    } else {
                        if (pixels) *pixels = bytes;
                        if (info) *info = record;
                        return 1;
                    }
                }
            }
        }
        // A null key has no entry to cache a placeholder under, so it ends in Fatal under either
        // policy.
        if (key != nullptr && MissingSkinImageGivesPlaceholder()) {
            if (SkinCacheEntry* e = PlaceholderLocked(s, key, fatal)) {
                if (pixels) *pixels = static_cast<std::uint32_t*>(e->value);
                if (info) *info = static_cast<DSSkinImage*>(e->info);
            }
            return 0;
        }
    }
    // Outside the scope above, so the mutex is free while the box is open and other threads can
    // still use the store.
    Fatal(fatal);
}

int ReleaseSkinImage(const char* key) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return ReleaseLocked(s, kBufferConfig, key);
}

int ReleaseSkinColor(const char* key) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return ReleaseLocked(s, kColorConfig, key);
}

int GetSkinString(const char* key, const char** out) {
    if (key == nullptr || out == nullptr) return 0;
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (SkinCacheEntry* e = Cached(s, kStringConfig, key)) {
        ++e->count;
        *out = static_cast<const char*>(e->value);
        return 1;
    }
    const char* text = Raw(s, kStringConfig, key);
    if (text == nullptr || s.parsed[kStringConfig] == nullptr) return 0;
    // Keeps only the text between the quotes. The copy stays readable after the last release,
    // since strings are retired, until the tables are cleared.
    char* value = CopyText(ExtractBetween(text, '"', '"').c_str());
    if (value == nullptr) return 0;
    auto* entry = new SkinCacheEntry{value, nullptr, 1};
    if (!vorn::HashTableInsert(s.parsed[kStringConfig], key, entry)) {
        FreeBlockEntry(entry);
        return 0;
    }
    *out = value;
    return 1;
}

int ReleaseSkinString(const char* key) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return ReleaseLocked(s, kStringConfig, key);
}

int GetSkinIconKeys(const char* key, std::string keys[5]) {
    if (key == nullptr || keys == nullptr) return 0;
    std::string value;
    {
        Store& s = TheStore();
        std::lock_guard<std::mutex> lock(s.mutex);
        const char* text = Raw(s, kIconConfig, key);
        if (text == nullptr) return 0;
        value = text;
    }
    // Cleared first, so a list shorter than five leaves empty strings and not the caller's old
    // ones.
    for (int i = 0; i < 5; ++i) keys[i].clear();
    ParseParenStringList(value.c_str(), keys, 5);
    return 1;
}

// Looks in the cache under the lock, fetches the images without it, then locks again to insert.
// The split is needed because GetSkinIconKeys and GetSkinImage lock the same mutex, which one
// thread cannot lock twice. A cached hit raises only the icon's count, not those of its images.
int GetSkinIcon(const char* key, DSSkinIcon** out) {
    if (key == nullptr || out == nullptr) return 0;
    Store& s = TheStore();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (SkinCacheEntry* e = Cached(s, kIconConfig, key)) {
            ++e->count;
            *out = static_cast<DSSkinIcon*>(e->value);
            return 1;
        }
        if (s.parsed[kIconConfig] == nullptr) return 0;
    }
    std::string keys[5];
    if (!GetSkinIconKeys(key, keys)) return 0;
    // The images are looked up without the lock (each lookup takes it): images 1 and 3 twice,
    // once for their sizes.
    auto icon = std::make_unique<DSSkinIcon>();
    DSSkinImage* first = nullptr;
    DSSkinImage* third = nullptr;
    // Each lookup from here on adds a reference, so with five different keys the first and third
    // image gain two and the others one. ReleaseSkinIcon gives none of them back.
    GetSkinImage(keys[0].c_str(), nullptr, &first);
    GetSkinImage(keys[2].c_str(), nullptr, &third);
    if (first) icon->width1 = first->width, icon->height1 = first->height;
    if (third) icon->width3 = third->width, icon->height3 = third->height;
    for (int i = 0; i < 5; ++i) GetSkinImage(keys[i].c_str(), &icon->pixels[i], nullptr);
    std::lock_guard<std::mutex> lock(s.mutex);
    if (SkinCacheEntry* e = Cached(s, kIconConfig, key)) {  // made meanwhile by another thread
        ++e->count;
        *out = static_cast<DSSkinIcon*>(e->value);
        return 1;
    }
    // `icon` still owns the record here, so a failed insert deletes only the entry; release()
    // hands the record to the cache once the insert has worked.
    auto* entry = new SkinCacheEntry{icon.get(), nullptr, 1};
    if (s.parsed[kIconConfig] == nullptr ||
        !vorn::HashTableInsert(s.parsed[kIconConfig], key, entry)) {
        delete entry;
        return 0;
    }
    *out = icon.release();
    return 1;
}

int ReleaseSkinIcon(const char* key) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return ReleaseLocked(s, kIconConfig, key);
}

int GetSkinCursor(const char* key, HCURSOR* out) {
    if (key == nullptr || out == nullptr) return 0;
    Store& s = TheStore();
    std::string value, folder;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (SkinCacheEntry* e = Cached(s, kCursorConfig, key)) {
            ++e->count;
            *out = static_cast<HCURSOR>(e->value);
            return 1;
        }
        const char* text = Raw(s, kCursorConfig, key);
        if (text == nullptr || s.parsed[kCursorConfig] == nullptr) return 0;
        value = text;
        folder = s.folder;
    }
    std::string first, rest;
    // The part before the comma carries the quoted file name and the rest the hot spot:
    // "hand.tga",3,4 gives 3 and 4. With other than two fields the hot spot stays 0, 0.
    SplitAtChar(value.c_str(), &first, &rest, ',');
    std::string path = FullPath(folder, ExtractBetween(first.c_str(), '"', '"'));
    if (path.empty()) return 0;
    // The file is read without the lock: its tries wait.
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    if (!LoadImageFile(path.c_str(), &pixels, &width, &height)) return 0;
    int hot[2] = {0, 0};
    if (CountFields(rest.c_str(), ',') == 2) {
        std::string fields[2];
        SplitFields(rest.c_str(), fields, 2, ',');
        hot[0] = TextToIntOf(fields[0].c_str());
        hot[1] = TextToIntOf(fields[1].c_str());
    }
    HBITMAP colour = CreateBitmap(width, height, 1, 32, pixels);
    HBITMAP mask = CreateBitmap(width, height, 1, 32, nullptr);
    std::free(pixels);
    HCURSOR cursor = nullptr;
    if (colour != nullptr && mask != nullptr) {
        ICONINFO icon{FALSE, static_cast<DWORD>(hot[0]), static_cast<DWORD>(hot[1]), mask, colour};
        cursor = CreateIconIndirect(&icon);
    }
    // CreateIconIndirect copies the bitmaps, so both are deleted whether or not it succeeded.
    if (colour) DeleteObject(colour);
    if (mask) DeleteObject(mask);
    if (cursor == nullptr) return 0;
    std::lock_guard<std::mutex> lock(s.mutex);
    if (SkinCacheEntry* e = Cached(s, kCursorConfig, key)) {  // made meanwhile by another thread
        DestroyCursor(cursor);
        ++e->count;
        *out = static_cast<HCURSOR>(e->value);
        return 1;
    }
    auto* entry = new SkinCacheEntry{cursor, nullptr, 1};
    // Tested again because FreeSkinCaches may have run while the lock was open. FreeCursorEntry
    // destroys the new cursor along with the entry.
    if (s.parsed[kCursorConfig] == nullptr ||
        !vorn::HashTableInsert(s.parsed[kCursorConfig], key, entry)) {
        FreeCursorEntry(entry);
        return 0;
    }
    *out = cursor;
    return 1;
}

int ReleaseSkinCursor(const char* key) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return ReleaseLocked(s, kCursorConfig, key);
}

int ReleaseSkinResource(int section, const char* key) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return ReleaseLocked(s, section, key);
}

int GetSkinFont(const char* key, HFONT* out) {
    if (key == nullptr || out == nullptr) return 0;
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (SkinCacheEntry* e = Cached(s, kFontConfig, key)) {
        ++e->count;
        *out = static_cast<HFONT>(e->value);
        return 1;
    }
    const char* text = Raw(s, kFontConfig, key);
    if (text == nullptr || s.parsed[kFontConfig] == nullptr) return 0;
    FontValue v = ParseFontValue(text);
    HFONT font = CreateFont(v.height, 0, v.escapement, 0, v.weight, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, v.face.c_str());
    if (font == nullptr) return 0;
    auto* record = static_cast<FontInfo*>(std::calloc(1, sizeof(FontInfo)));
    if (record == nullptr) {
        DeleteObject(font);
        return 0;
    }
    record->height = v.height;
    record->escapement = v.escapement;
    record->weight = v.weight;
    // The record keeps at most 31 characters of the face, while CreateFont was given the whole
    // name.
    CopyCut(record->face, sizeof record->face, v.face);
    auto* entry = new SkinCacheEntry{font, record, 1};
    if (!vorn::HashTableInsert(s.parsed[kFontConfig], key, entry)) {
        FreeFontEntry(entry);
        return 0;
    }
    *out = font;
    return 1;
}

// Every successful call adds a reference that ReleaseSkinFont gives back; null means the lookup
// failed.
HFONT GetSkinFontHandle(const char* key) {
    HFONT font = nullptr;
    return GetSkinFont(key, &font) ? font : nullptr;
}

int ReleaseSkinFont(const char* key) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return ReleaseLocked(s, kFontConfig, key);
}

// Stores a raw text only: a key already parsed keeps giving its cached value. Needs InitSkinCaches
// first. The copy belongs to the table after a successful insert.
int AddSkinRawValue(int section, const char* key, const char* value) {
    if (section < 0 || section >= kSectionCount || key == nullptr || value == nullptr) return 0;
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.raw[section] == nullptr) return 0;
    char* copy = CopyText(value);
    if (copy == nullptr || !vorn::HashTableInsert(s.raw[section], key, copy)) {
        std::free(copy);
        return 0;
    }
    ++s.generation;
    return 1;
}

// The returned reference points into the store, which keeps ownership; it stops being valid when
// the tables are cleared or freed. `rect` is x, y, width, height.
DSSkinModelRef AddDialogModel(const char* name, const int rect[4]) {
    if (name == nullptr || rect == nullptr) return nullptr;
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.models == nullptr) return nullptr;
    auto* model = new SkinDialogModel{rect[0], rect[1], rect[2], rect[3], {}, MakeTable(&FreeItem)};
    CopyCut(model->id, sizeof model->id, CopyModelName(name).substr(0, kMaxIdText));
    if (model->items == nullptr || !vorn::HashTableInsert(s.models, model->id, model)) {
        FreeModel(model);
        return nullptr;
    }
    return model;
}

// `modelRef` is cast without a check, so it has to come from AddDialogModel with no clear in
// between.
int AddDialogModelItem(DSSkinModelRef modelRef, const char* name, const int rect[4]) {
    if (modelRef == nullptr || name == nullptr || rect == nullptr) return 0;
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto* model = static_cast<SkinDialogModel*>(modelRef);
    auto* item = new SkinDialogItem{rect[0], rect[1], rect[2], rect[3], {}};
    CopyCut(item->id, sizeof item->id, CopyModelName(name).substr(0, kMaxIdText));
    if (!vorn::HashTableInsert(model->items, item->id, item)) {
        delete item;
        return 0;
    }
    return 1;
}

// Models are keyed by the decimal text of their id, so 102 is looked up as "102". `out` stays
// untouched on a miss.
int GetDialogModelRect(int dialogId, int out[4]) {
    if (out == nullptr) return 0;
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.models == nullptr) return 0;
    auto* m = static_cast<SkinDialogModel*>(
        vorn::HashTableSearch(s.models, std::to_string(dialogId).c_str()));
    if (m == nullptr) return 0;
    out[0] = m->x, out[1] = m->y, out[2] = m->width, out[3] = m->height;
    return 1;
}

int GetDialogModelItemRect(int dialogId, int controlId, int out[4]) {
    if (out == nullptr) return 0;
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.models == nullptr) return 0;
    auto* m = static_cast<SkinDialogModel*>(
        vorn::HashTableSearch(s.models, std::to_string(dialogId).c_str()));
    if (m == nullptr) return 0;
    // Items are searched within one model, so the same control id may appear in several dialogs
    // with different rectangles.
    auto* item = static_cast<SkinDialogItem*>(
        vorn::HashTableSearch(m->items, std::to_string(controlId).c_str()));
    if (item == nullptr) return 0;
    out[0] = item->x, out[1] = item->y, out[2] = item->width, out[3] = item->height;
    return 1;
}

bool GetSkinRawValue(int section, const char* key, char* out, int size) {
    if (section < 0 || section >= kSectionCount || key == nullptr || out == nullptr || size <= 0)
        return false;
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    const char* text = Raw(s, section, key);
    if (text == nullptr) return false;
    // A long text is cut and still counts as found: size 8 keeps 7 characters.
    CopyCut(out, static_cast<std::size_t>(size), text);
    return true;
}

// A number to keep and compare: a different one later means that values looked up before may be
// stale.
unsigned SkinGeneration() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.generation;
}

// Counts entries still in the cache; a retired one is out of the table and reads as 0.
int SkinCacheCount(int section, const char* key) {
    if (section < 0 || section >= kSectionCount || key == nullptr) return 0;
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    SkinCacheEntry* e = Cached(s, section, key);
    return e ? e->count : 0;
}

}  // namespace skin
