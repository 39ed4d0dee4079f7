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

// Store set-up and teardown (see the folder README for the start-up order).
int LoadSkinpack();    // 1, or 0 when "Skinpack.dll" or its GetResMap is missing
void FreeSkinpack();   // frees the module kept by LoadSkinpack
int InitSkinCaches();  // creates the tables that do not exist yet; 0 when one cannot be made
int SetSkinFolder(const char* folder);  // (re)reads every section; 0 at the first that fails
int LoadSkinConfigSection(int section);
void ClearSkinTables();
void FreeSkinCaches();
// out = the skin folder joined with `path` (either slash accepted), cut to 259 characters and a
// NUL. Used for messages only: every value comes from Skinpack.
void MakeSkinFilePath(const char* path, char out[260]);

// Lookups.
int GetSkinColor(const char* key, std::uint32_t* out);  // 0 and *out untouched when absent
// Does not return when the key is absent or the image cannot be loaded: a box, then exit 1.
int GetSkinImage(const char* key, std::uint32_t** pixels, DSSkinImage** info);
int ReleaseSkinImage(const char* key);
int GetSkinFont(const char* key, HFONT* out);  // 0 and *out untouched when absent
HFONT GetSkinFontHandle(const char* key);
// Gives one reference of a font entry back; the entry goes at zero (the edits use it).
int ReleaseSkinFont(const char* key);
int GetDialogModelRect(int dialogId, int out[4]);
int GetDialogModelItemRect(int dialogId, int controlId, int out[4]);

// Decodes a packed skin image: a ZIP whose first member is a TGA (members above 64 MiB and
// images the codec refuses are refused). Needs LoadImageCodecs. False on any failure.
bool DecodePackedImage(const void* data, std::size_t size, std::vector<std::uint32_t>& pixels,
                       int& width, int& height);

// The raw value text of a key, for StringConfig and tests; false when absent.
bool GetSkinRawValue(int section, const char* key, char* out, int size);
// The reference count of a cached entry, 0 when not cached (for tests and diagnostics).
int SkinCacheCount(int section, const char* key);

}  // namespace skin
