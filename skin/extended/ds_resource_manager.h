// The plug-ins' face of the skin store: every operation is a static member working on the one
// process-wide store of skin/resources/skin_store.h (the same tables, the same Skinpack binding),
// so a plug-in uses it without an instance. It adds what only the plug-ins ask for: lookups and
// releases by section number, GDI and pixel forms of colours, image paths, icon keys, generated
// state-icon keys, sections and layouts read from text files of the skin folder, and the module's
// path strings.
//
// Everything it sets up registers its undoing with AddModuleRelease, so the module's one
// ReleaseSkinModule leaves nothing behind (module_release.h).
//
// Lookups add a reference and releases give one back (skin_store.h): callers never free a
// looked-up value. Texts are 8-bit texts of the process code page; 1 = done, 0 = not done.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win_types.h"
#include "skin/resources/skin_store.h"

using SkinImageInfo = skin::DSSkinImage;
using SkinIconInfo = skin::DSSkinIcon;

// Section numbers: 0 StringConfig ... 6 ArrayConfig (skin::SkinSection).
using SkinTableKind = int;

class CDSResourceManager {
public:
    // Fixed buffers the callers hand in.
    static constexpr int kKeySize = 128;   // an icon's image key
    static constexpr int kPathSize = 260;  // a path below the skin folder
    static constexpr int kPathStrings = 113;

    virtual ~CDSResourceManager() = default;
    // InitSkinCaches / FreeSkinCaches of an instance.
    int Init();
    void Exit();

    // ---- Lifetime and binding ----
    static int InitSkinCaches();
    static int LoadSkinpack();
    static int FreeSkinpack();  // 1 when a library was unloaded
    static int SetSkinFolder(const char* folder);
    static void ClearSkinTables();
    static void FreeSkinCaches();
    static int LoadSkinConfigSection(SkinTableKind kind);
    // out = skin folder + "/" + relative (backslashes as slashes): 1, or 0 and an empty out when
    // the result would pass 259 characters.
    static int MakeSkinFilePath(const char* relative, char out[kPathSize]);

    // ---- Lookups ----
    static int GetSkinString(const char* key, const char** out);
    static const char* GetSkinString(const char* key);
    static int GetSkinColor(const char* key, std::uint32_t* out);
    static std::uint32_t GetSkinColor(const char* key);
    // The colour without its alpha byte (a GDI colour value), and with its lowest and third
    // bytes swapped (the order of a pixel). 0 when the key is absent.
    static COLORREF GetSkinColorRef(const char* key);
    static std::uint32_t GetSkinColorPixel(const char* key);
    // The console's build ends the process for an image it cannot draw; the plug-ins' build
    // gives a 1 x 1 transparent placeholder and 0 with the outputs set (skin_store.h).
    static int GetSkinImage(const char* key, std::uint32_t** pixels, SkinImageInfo** info);
    static int GetSkinImagePixels(const char* key, std::uint32_t** pixels);
    static int GetSkinImageSize(const char* key, std::uint32_t** pixels, int* width, int* height);
    static std::uint32_t* GetSkinImageData(const char* key);
    // The skin-folder path of a BufferConfig key's resource name as a new text the caller frees
    // (std::free); no reference. 0 when the key is absent or the path too long.
    static int GetSkinImageFilePath(const char* key, char** path);
    static int GetSkinIcon(const char* key, SkinIconInfo** out);
    static SkinIconInfo* GetSkinIcon(const char* key);
    // The five image keys of an IconConfig value, each cut to 127 bytes; no reference.
    static int GetSkinIconKeys(const char* key, char keys[5][kKeySize]);
    static int GetSkinCursor(const char* key, HCURSOR* out);
    static HCURSOR GetSkinCursor(const char* key);
    static int GetSkinFont(const char* key, HFONT* out);
    static HFONT GetSkinFont(const char* key);
    // Kinds 0 to 5 (an image gives its pixels); any other kind 0.
    static int GetSkinResource(SkinTableKind kind, const char* key, void** out);

    // ---- Releases: 1 when the key was cached ----
    static int ReleaseSkinString(const char* key);
    static int ReleaseSkinColor(const char* key);
    static int ReleaseSkinImage(const char* key);
    static int ReleaseSkinIcon(const char* key);
    static int ReleaseSkinCursor(const char* key);
    static int ReleaseSkinFont(const char* key);
    static int ReleaseSkinResource(SkinTableKind kind, const char* key);

    // ---- Dialog layouts and skin text files ----
    static int GetDialogModelRect(int dialogId, int out[4]);
    static int GetDialogModelItemRect(int dialogId, int controlId, int out[4]);
    // "ArrangeConfig.txt" of the skin folder: models outside BEGIN / END blocks, their items
    // inside. 1 when read to its end; 0 when it cannot be read or an item comes before any
    // model (what was read stays).
    static int LoadArrangeConfig();
    // The section file of a kind in the skin folder, named after the section with or without
    // ".txt" (the name without comes first), into the kind's raw table. 1 when read; 0 when
    // neither can be read or the table does not exist.
    static int LoadSkinConfigFile(SkinTableKind kind);

    // ---- State icons ----
    // Colour indices 0 to 5: white, green, yellow, perp, red, gray (another adds no word).
    static std::string MakeStateIconKey(const char* name, int colour, bool big, bool bell,
                                        bool forbidden);
    static std::string MakeStateIconPath(const char* prefix, const char* name, int colour, bool big,
                                         bool bell, bool forbidden);
    // 24 BufferConfig entries for `name` (small, big, big with bell, big with bell and
    // forbidden; colours 0 to 5 each). `prefix` starts with the opening double quote.
    static int RegisterStateIcons(const char* name, const char* prefix);

    // ---- The module's path strings (113 entries) ----
    static void SetModulePathString(int n, const char* text);
    static const char* GetModulePathString(int n);
    static void FreeModulePathStrings();
    // Forgets every entry; the texts are freed too (nothing is left unowned).
    static void ClearModulePathStrings();
};
