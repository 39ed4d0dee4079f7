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

#include <cctype>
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

bool IsUpperOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Quoted names of the form "A..._..." (a capital, capitals or digits, an underscore, then
// capitals, digits or underscores), read left to right without overlapping.
std::vector<Mention> QuotedNames(const Source& source) {
    const std::string& t = source.text;
    std::vector<Mention> out;
    size_t i = t.find('"');
    while (i != std::string::npos) {
        size_t j = i + 1;
        bool found = false;
        if (j < t.size() && t[j] >= 'A' && t[j] <= 'Z') {
            while (j < t.size() && IsUpperOrDigit(t[j])) ++j;
            if (j < t.size() && t[j] == '_') {
                size_t k = j + 1;
                while (k < t.size() && (IsUpperOrDigit(t[k]) || t[k] == '_')) ++k;
                if (k > j + 1 && k < t.size() && t[k] == '"') {
                    out.push_back(
                        Mention{t.substr(i + 1, k - i - 1), source.path.filename().string()});
                    i = t.find('"', k + 1);
                    found = true;
                }
            }
        }
        if (!found) i = t.find('"', i + 1);
    }
    return out;
}

// Every match of `tail` (anchored) at a place where one of `names` starts a word: the same
// matches as searching for "\b(?:name|...)" + tail over the whole text, found without running
// the expression at every position of every file.
std::vector<std::smatch> CallsOf(const std::string& text, const std::vector<std::string>& names,
                                 const std::regex& tail) {
    std::vector<std::smatch> out;
    for (const std::string& name : names)
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            if (at > 0 && IsWordChar(text[at - 1])) continue;
            std::smatch m;
            if (std::regex_search(text.cbegin() + static_cast<std::ptrdiff_t>(at + name.size()),
                                  text.cend(), m, tail, std::regex_constants::match_continuous))
                out.push_back(m);
        }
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
            // An icon stem names the state icons made from it at run time ("FOLDER_O" ->
            // "FOLDER_O_S_GREEN" ...): the skin has them instead of the stem itself.
            EXPECT_TRUE(skin.HasAnywhere(m.key) || skin.HasAnywhere(m.key + "_S_GREEN"))
                << m.key << " named in " << m.where;
        }
    // The scan finds the toolkit's keys at all (the source folder was found).
    EXPECT_GT(toolkitKeys, 50);
}

TEST(SkinKeysTest, KeysHandedToALookupAreInItsSection) {
    ShippedSkin skin;
    ASSERT_TRUE(skin.Loaded()) << tarvex::last_load_error();
    // Each lookup: its section, and the calls whose first argument is a quoted key.
    const std::regex quotedArgument("\\s*\\(\\s*\"([^\"]+)\"");
    struct Lookup {
        const char* section;
        std::vector<std::string> calls;
    } lookups[] = {
        {"ColorConfig", {"GetSkinColor", "SkinColour"}},
        {"FontConfig", {"GetSkinFont", "GetSkinFontHandle", "ReleaseSkinFont", "SetFontKey"}},
        {"BufferConfig",
         {"GetSkinImage", "ReleaseSkinImage", "DrawSkinImage", "DrawSkinImageToDC", "SetImageAt"}},
    };
    int calls = 0;
    for (const Source& source : ScannedSources())
        for (const Lookup& lookup : lookups)
            for (const std::smatch& m : CallsOf(source.text, lookup.calls, quotedArgument)) {
                ++calls;
                EXPECT_TRUE(skin.Has(lookup.section, m[1]))
                    << m[1] << " is not in " << lookup.section << " (named in "
                    << source.path.filename().string() << ")";
            }
    EXPECT_GT(calls, 10);
}

// Seams that only hand on an id their callers chose (a page host's Text, which tests replace):
// the ids come from the callers' own tables, which this scan does not follow.
const std::set<std::string> kTextForwarders = {"notification_page_host.cpp",
                                               "alert_action_set_dlg.cpp", "node_questions.cpp",
                                               "node_page_context.cpp"};

// Text ids handed to a host's LoadText, with the constants they are spelled by.
std::map<unsigned, std::string> TextIds(const std::vector<Source>& sources) {
    static const std::regex constant(
        "\\s+(?:unsigned|int|UINT|unsigned\\s+int)\\s+(k\\w+)\\s*=\\s*(\\d+)\\s*;");
    std::map<std::string, unsigned> constants;
    for (const Source& source : sources)
        for (size_t at = source.text.find("constexpr"); at != std::string::npos;
             at = source.text.find("constexpr", at + 1)) {
            std::smatch m;
            if (std::regex_search(source.text.cbegin() + static_cast<std::ptrdiff_t>(at + 9),
                                  source.text.cend(), m, constant,
                                  std::regex_constants::match_continuous))
                constants[m[1]] = static_cast<unsigned>(std::stoul(m[2]));
        }
    std::map<unsigned, std::string> ids;
    // Calls through an object or a pointer: "." or "->", blanks, then LoadText.
    static const std::regex call("\\s*\\(\\s*(\\w+)\\s*\\)");
    for (const Source& source : sources) {
        const std::string& t = source.text;
        for (size_t at = t.find("LoadText"); at != std::string::npos;
             at = t.find("LoadText", at + 1)) {
            size_t k = at;
            while (k > 0 && std::isspace(static_cast<unsigned char>(t[k - 1]))) --k;
            const bool member =
                k > 0 && (t[k - 1] == '.' || (k > 1 && t[k - 1] == '>' && t[k - 2] == '-'));
            std::smatch m;
            if (!member ||
                !std::regex_search(t.cbegin() + static_cast<std::ptrdiff_t>(at + 8), t.cend(), m,
                                   call, std::regex_constants::match_continuous))
                continue;
            const std::string argument = m[1];
            const std::string where = source.path.filename().string();
            if (std::isdigit(static_cast<unsigned char>(argument[0])))
                ids[static_cast<unsigned>(std::stoul(argument))] = where;
            else if (constants.count(argument))
                ids[constants[argument]] = argument + " in " + where;
            else if (kTextForwarders.count(where) == 0)
                ADD_FAILURE() << "LoadText(" << argument << ") in " << where
                              << ": not a number or a known constant";
        }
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
