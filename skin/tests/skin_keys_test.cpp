// Every skin key and text id the code names exists in the resources it ships with: a missing
// image key ends the program at the first paint that asks for it, a missing colour or font
// leaves a default in place unnoticed, a missing text shows an empty box.
//
// The sources scanned are those of the toolkit and of everything that draws with it (the
// console, the plug-ins, the tools), each folder once it exists; tests are left out. A key is a
// quoted upper-case name with an underscore:
// - in the toolkit, every such literal is a key unless it is listed below as naming something
//   else;
// - elsewhere, a literal is a key when its first word is one the skin uses ("COLOR", "ICON",
//   "TITLEBAR"...): menus, profile sections and the like share the spelling;
// - a literal handed straight to a lookup must be in that lookup's section.
// Text ids are the arguments of calls to a host's LoadText: a number, or a constant defined with
// one in the scanned sources; each must exist in both of Textpack's languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/modules.h"
#include "platform/threads.h"
#include "skinpack/skinpack.h"
#include "testing/test_paths.h"
#include "textpack/textpack.h"

namespace {

// Texts in the toolkit that look like keys but name other things.
const std::set<std::string> kNotKeys = {
    "BEGIN_IDD_MODEL_DLG",   "DSSTILLIMAGE_COMMON", "DSIMAGETGA",     "DSM_PAINTBACKGROUND",
    "DSM_BACKGROUNDCHANGED", "IDD_MODEL_ITEM",      "DS_SYSLINKCTRL", "DS_TREECTRL"};

// The folders whose code draws with the skin, as far as they exist yet.
const char* const kScannedFolders[] = {"skin", "console", "plugins", "tools"};

const char* const kSections[] = {"StringConfig", "ColorConfig",  "BufferConfig",
                                 "IconConfig",   "CursorConfig", "FontConfig"};

struct Source {
    std::filesystem::path path;
    std::string folder;  // the scanned folder it lies in
    std::string text;
};

std::vector<Source> ScannedSources() {
    std::vector<Source> sources;
    for (const char* folder : kScannedFolders) {
        std::filesystem::path root(tarvex_test::SourcePath(folder));
        if (!std::filesystem::is_directory(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            bool test = false;
            for (const auto& part : entry.path().lexically_relative(root))
                test = test || part == "tests";
            if (test) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            sources.push_back(Source{entry.path(), folder, text.str()});
        }
    }
    return sources;
}

// The keys of every section Skinpack serves, by section name.
class ShippedSkin {
public:
    ShippedSkin() {
        module_ = LoadLibraryA("Skinpack.dll");
        if (module_ == nullptr) return;
        auto get = reinterpret_cast<GetResConfigFn>(GetProcAddress(module_, "GetResConfig"));
        if (get == nullptr) return;
        for (const char* section : kSections)
            get([](void* keys, const char* key,
                   const char*) { static_cast<std::set<std::string>*>(keys)->insert(key); },
                &keys_[section], section);
    }
    ~ShippedSkin() {
        if (module_) FreeLibrary(module_);
    }
    bool Loaded() const { return !keys_["BufferConfig"].empty(); }
    bool Has(const std::string& section, const std::string& key) const {
        return keys_[section].count(key) > 0;
    }
    bool HasAnywhere(const std::string& key) const {
        for (const auto& [section, keys] : keys_)
            if (keys.count(key)) return true;
        return false;
    }
    // The first words of the keys ("COLOR" of "COLOR_DIALOG_BACK").
    std::set<std::string> Families() const {
        std::set<std::string> families;
        for (const auto& [section, keys] : keys_)
            for (const std::string& key : keys) families.insert(key.substr(0, key.find('_')));
        return families;
    }

private:
    HMODULE module_ = nullptr;
    mutable std::map<std::string, std::set<std::string>> keys_;
};

struct Mention {
    std::string key;
    std::string where;
};

std::vector<Mention> QuotedNames(const Source& source) {
    static const std::regex quoted("\"([A-Z][A-Z0-9]*_[A-Z0-9_]+)\"");
    std::vector<Mention> out;
    for (std::sregex_iterator it(source.text.begin(), source.text.end(), quoted), end; it != end;
         ++it)
        out.push_back(Mention{(*it)[1], source.path.filename().string()});
    return out;
}

TEST(SkinKeysTest, EveryKeyTheToolkitNamesIsInTheSkin) {
    ShippedSkin skin;
    ASSERT_TRUE(skin.Loaded()) << tarvex::last_load_error();
    const std::set<std::string> families = skin.Families();
    int toolkitKeys = 0;
    for (const Source& source : ScannedSources())
        for (const Mention& m : QuotedNames(source)) {
            const bool toolkit = source.folder == "skin";
            if (toolkit ? kNotKeys.count(m.key) > 0
                        : families.count(m.key.substr(0, m.key.find('_'))) == 0)
                continue;
            toolkitKeys += toolkit;
            EXPECT_TRUE(skin.HasAnywhere(m.key)) << m.key << " named in " << m.where;
        }
    // The scan finds the toolkit's keys at all (the source folder was found).
    EXPECT_GT(toolkitKeys, 50);
}

TEST(SkinKeysTest, KeysHandedToALookupAreInItsSection) {
    ShippedSkin skin;
    ASSERT_TRUE(skin.Loaded()) << tarvex::last_load_error();
    struct Lookup {
        const char* section;
        std::regex call;
    } lookups[] = {
        {"ColorConfig", std::regex("\\b(?:GetSkinColor|SkinColour)\\s*\\(\\s*\"([^\"]+)\"")},
        {"FontConfig",
         std::regex("\\b(?:GetSkinFont|GetSkinFontHandle|ReleaseSkinFont|SetFontKey)\\s*\\(\\s*"
                    "\"([^\"]+)\"")},
        {"BufferConfig",
         std::regex("\\b(?:GetSkinImage|ReleaseSkinImage|DrawSkinImage|DrawSkinImageToDC|"
                    "SetImageAt)\\s*\\(\\s*\"([^\"]+)\"")},
    };
    int calls = 0;
    for (const Source& source : ScannedSources())
        for (const Lookup& lookup : lookups)
            for (std::sregex_iterator it(source.text.begin(), source.text.end(), lookup.call), end;
                 it != end; ++it) {
                ++calls;
                EXPECT_TRUE(skin.Has(lookup.section, (*it)[1]))
                    << (*it)[1] << " is not in " << lookup.section << " (named in "
                    << source.path.filename().string() << ")";
            }
    EXPECT_GT(calls, 10);
}

// Text ids handed to a host's LoadText, with the constants they are spelled by.
std::map<unsigned, std::string> TextIds(const std::vector<Source>& sources) {
    static const std::regex constant(
        "constexpr\\s+(?:unsigned|int|UINT|unsigned\\s+int)\\s+(k\\w+)\\s*=\\s*(\\d+)\\s*;");
    static const std::regex call("(?:\\.|->)\\s*LoadText\\s*\\(\\s*(\\w+)\\s*\\)");
    std::map<std::string, unsigned> constants;
    for (const Source& source : sources)
        for (std::sregex_iterator it(source.text.begin(), source.text.end(), constant), end;
             it != end; ++it)
            constants[(*it)[1]] = static_cast<unsigned>(std::stoul((*it)[2]));
    std::map<unsigned, std::string> ids;
    for (const Source& source : sources)
        for (std::sregex_iterator it(source.text.begin(), source.text.end(), call), end; it != end;
             ++it) {
            const std::string argument = (*it)[1];
            const std::string where = source.path.filename().string();
            if (std::isdigit(static_cast<unsigned char>(argument[0])))
                ids[static_cast<unsigned>(std::stoul(argument))] = where;
            else if (constants.count(argument))
                ids[constants[argument]] = argument + " in " + where;
            else
                ADD_FAILURE() << "LoadText(" << argument << ") in " << where
                              << ": not a number or a known constant";
        }
    return ids;
}

TEST(SkinKeysTest, EveryTextIdTheCodeAsksForIsInBothLanguages) {
    HMODULE textpack = LoadLibraryA("Textpack.dll");
    ASSERT_NE(textpack, nullptr) << tarvex::last_load_error();
    auto load = reinterpret_cast<LoadStirngFn>(GetProcAddress(textpack, "LoadStirng"));
    ASSERT_NE(load, nullptr);
    const LCID saved = GetThreadLocale();
    const std::map<unsigned, std::string> ids = TextIds(ScannedSources());
    EXPECT_FALSE(ids.empty());
    for (const auto& [id, where] : ids)
        for (LCID locale : {1033u, 2052u}) {
            SetThreadLocale(locale);
            char text[512];
            EXPECT_GT(load(id, text, sizeof text), 0)
                << "text " << id << " (" << where << ") in locale " << locale;
        }
    SetThreadLocale(saved);
    FreeLibrary(textpack);
}

}  // namespace
