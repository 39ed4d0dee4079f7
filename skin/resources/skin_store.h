// The skin store: every colour, font, image and dialog layout of the skinned windows, looked up
// by text key in the sections that Skinpack serves, parsed on first use and cached with a
// reference count. Values handed out stay valid until ClearSkinTables / FreeSkinCaches (an image
// also until its last ReleaseSkinImage); callers never free them.
//
// One mutex guards every table: the splash window paints from its own thread while the user
// interface thread goes on, and both look values up. The fatal paths (a missing or unreadable
// image) leave the lock before they show their box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace skin {

// Sections, by number.
enum SkinSection {
    kStringConfig = 0,
    kColorConfig = 1,
    kBufferConfig = 2,
    kIconConfig = 3,
    kCursorConfig = 4,
    kFontConfig = 5,
    kArrayConfig = 6,
    kSectionCount = 7
};

// The record of a cached image: width, height, layout mode and four margins.
struct DSSkinImage {
    std::int32_t width = 0, height = 0, mode = 0;
    std::int32_t margin1 = 0, margin2 = 0, margin3 = 0, margin4 = 0;
};

// The record of a cached icon: the sizes of its first and third images and the pixels of its
// five images in the order of the IconConfig value (each one reference of its image).
struct DSSkinIcon {
    std::int32_t width1 = 0, height1 = 0, width3 = 0, height3 = 0;
    std::uint32_t* pixels[5] = {};
};

// Store set-up and teardown (see the folder README for the start-up order).
int LoadSkinpack();   // 1, or 0 when "Skinpack.dll" or its GetResMap is missing
void FreeSkinpack();  // frees the module kept by LoadSkinpack
bool SkinpackLoaded();
int InitSkinCaches();  // creates the tables that do not exist yet; 0 when one cannot be made
int SetSkinFolder(const char* folder);  // (re)reads every section; 0 at the first that fails
// The same for a program without Skinpack: every section from its text file in `folder`
// (StringConfig.txt ... FontConfig.txt, the layouts from ArrangeConfig.txt), read as Skinpack
// reads them; LoadSkinConfigSection then reads the files again. Images come from Skinpack when it
// is loaded, else from the packed image file the BufferConfig value names below the folder (an
// unreadable one follows the build's rule). 0 at the first section whose file is missing or
// unreadable.
int SetSkinFolderFromFiles(const char* folder);
int LoadSkinConfigSection(int section);
void ClearSkinTables();
void FreeSkinCaches();
// out = the skin folder joined with `path` (either slash accepted) and a NUL: 1. A result longer
// than 259 characters is refused: out is empty and the result 0 (no file is ever opened by a cut
// path).
int MakeSkinFilePath(const char* path, char out[260]);

// Lookups. Every successful lookup adds one reference to the key's cached entry; each release
// gives one back and the entry leaves the cache at zero. A released image is freed with its
// entry; every other released value (text, colour word, icon record, cursor, font) stays valid
// for whoever still holds it until ClearSkinTables, a second SetSkinFolder or FreeSkinCaches.
// Releases give 1 when the key was cached, else 0 and change nothing.
int GetSkinColor(const char* key, std::uint32_t* out);  // 0 and *out untouched when absent
// GetSkinColor holding one reference of the key whatever the number of calls: the first lookup
// makes the entry with its one reference, later ones take none. For code that looks colours up
// on every paint (SkinColour).
int GetSkinColorKept(const char* key, std::uint32_t* out);
int ReleaseSkinColor(const char* key);
// StringConfig: the text between the value's first two double quotes (empty without a pair).
int GetSkinString(const char* key, const char** out);  // 0 and *out untouched when absent
int ReleaseSkinString(const char* key);
// An absent key, or an image that cannot be loaded, is decided by the build (README, "Builds"):
// the console's shows a box and ends the process with exit code 1; the plug-ins' logs the key
// once and hands out a 1 x 1 transparent placeholder with the result 0 (the outputs are set).
int GetSkinImage(const char* key, std::uint32_t** pixels, DSSkinImage** info);
int ReleaseSkinImage(const char* key);
// IconConfig "(K1,K2,K3,K4,K5)": the five images by their BufferConfig keys (an absent one goes
// through GetSkinImage's rule). 0 and *out untouched when the key is absent.
int GetSkinIcon(const char* key, DSSkinIcon** out);
int ReleaseSkinIcon(const char* key);
// The five image keys of an IconConfig value, without caching: 1, or 0 when absent.
int GetSkinIconKeys(const char* key, std::string keys[5]);
// CursorConfig "\"path\"[, x, y]": a cursor from the image file below the skin folder (three
// tries through LoadImageFile), hot spot (x, y) when both are given. 0 and *out untouched when
// the key is absent or the file cannot be read.
int GetSkinCursor(const char* key, HCURSOR* out);
int ReleaseSkinCursor(const char* key);
int GetSkinFont(const char* key, HFONT* out);  // 0 and *out untouched when absent
HFONT GetSkinFontHandle(const char* key);
int ReleaseSkinFont(const char* key);
// The release of a section by number (0 to 5); any other section gives 0.
int ReleaseSkinResource(int section, const char* key);
int GetDialogModelRect(int dialogId, int out[4]);
int GetDialogModelItemRect(int dialogId, int controlId, int out[4]);

// Decodes a packed skin image: a ZIP whose first member is a TGA (members above 64 MiB and
// images the codec refuses are refused). Needs LoadImageCodecs. False on any failure.
bool DecodePackedImage(const void* data, std::size_t size, std::vector<std::uint32_t>& pixels,
                       int& width, int& height);

// Fills the store from elsewhere than Skinpack (text files of the skin folder, generated keys).
// A raw value for a section 0 to 5: 1, or 0 when the table does not exist. A key added twice
// keeps both entries; a lookup finds one of them.
int AddSkinRawValue(int section, const char* key, const char* value);
// A dialog model (name cut to 15 characters, rectangle x, y, width, height): the model, valid
// until the tables clear, or null when the table does not exist. A name added twice keeps both
// models. Then items of that model: 1, or 0 for a null model.
using DSSkinModelRef = void*;
DSSkinModelRef AddDialogModel(const char* name, const int rect[4]);
int AddDialogModelItem(DSSkinModelRef model, const char* name, const int rect[4]);

// The raw value text of a key, for StringConfig and tests; false when absent.
bool GetSkinRawValue(int section, const char* key, char* out, int size);
// The reference count of a cached entry, 0 when not cached (for tests and diagnostics).
int SkinCacheCount(int section, const char* key);
// A number that changes whenever a key may come to stand for another value: Skinpack loaded or
// let go, a section read, the tables cleared, a raw value added. A picture composed from skin
// values may be kept and reused for as long as it stays the same.
unsigned SkinGeneration();

}  // namespace skin
