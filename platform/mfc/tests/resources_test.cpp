#include "platform/resources.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/program_ids.h"
#include "platform/afx_library.h"
#include "platform/codepage.h"
#include "platform/icons.h"
#include "platform/last_error.h"
#include "platform/modules.h"
#include "platform/resource_images.h"
#include "platform/threads.h"
#include "testing/test_paths.h"

namespace {

// Restores the thread locale and the resource module a test changed.
class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        locale_ = GetThreadLocale();
        resource_ = AfxGetResourceHandle();
    }
    void TearDown() override {
        SetThreadLocale(locale_);
        AfxSetResourceHandle(resource_);
    }
    LCID locale_ = 0;
    HINSTANCE resource_ = nullptr;
};

std::string file_bytes(const char* name) {
    std::ifstream in(tarvex_test::SourcePath("platform/mfc/tests/data/") + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ResourceTest, StringsFollowTheThreadLocale) {
    struct Case {
        LCID locale;
        UINT id;
        const char* expected;  // null: not found
    } cases[] = {
        {1033, IDS_GREETING, "Hello"},
        {2052, IDS_GREETING, "你好"},
        {2052, IDS_ONLY_ENGLISH, "English only"},  // no Chinese form: English is next
        {1033, IDS_NEUTRAL, "neutral"},
        {2052, IDS_NEUTRAL, "neutral"},
        {1033, 200, "Tab\there, quote \" and backslash \\"},
        {1033, 9999, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "locale " << c.locale << " id " << c.id);
        ASSERT_TRUE(SetThreadLocale(c.locale));
        CString s("unchanged");
        BOOL found = s.LoadString(c.id);
        if (c.expected) {
            EXPECT_TRUE(found);
            EXPECT_EQ(s, c.expected);
        } else {
            EXPECT_FALSE(found);
            EXPECT_EQ(s, "unchanged");
        }
    }
}

TEST_F(ResourceTest, WorkerThreadUsesItsOwnLocale) {
    SetThreadLocale(2052);
    CString main_text, worker_text;
    main_text.LoadString(IDS_GREETING);
    tarvex::Thread worker([&] {
        SetThreadLocale(1033);
        worker_text.LoadString(IDS_GREETING);
    });
    worker.join();
    EXPECT_EQ(main_text, "你好");
    EXPECT_EQ(worker_text, "Hello");
}

TEST_F(ResourceTest, StringsAreConvertedToTheProcessCodePage) {
    UINT saved = tarvex::ansi_code_page();
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    SetThreadLocale(2052);
    CString s;
    EXPECT_TRUE(s.LoadString(IDS_GREETING));
    tarvex::set_ansi_code_page(saved);
    EXPECT_EQ(s.str(), "\xC4\xE3\xBA\xC3");  // the two characters in GBK
}

TEST_F(ResourceTest, LoadStringCopiesTruncatedIntoABuffer) {
    SetThreadLocale(1033);
    char buffer[4];
    EXPECT_EQ(LoadString(AfxGetInstanceHandle(), IDS_GREETING, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "Hel");
    char big[64];
    EXPECT_EQ(LoadString(nullptr, IDS_GREETING, big, sizeof big), 5);
    EXPECT_STREQ(big, "Hello");
    EXPECT_EQ(LoadString(nullptr, 9999, big, sizeof big), 0);
    EXPECT_STREQ(big, "");
    EXPECT_EQ(LoadString(nullptr, IDS_EMPTY, big, sizeof big), 0);
}

TEST_F(ResourceTest, FindResourceReportsWhatIsMissing) {
    HMODULE program = AfxGetInstanceHandle();
    struct Case {
        LPCSTR name;
        LPCSTR type;
        DWORD error;
    } cases[] = {
        {MAKEINTRESOURCE(4242), RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
        {MAKEINTRESOURCE(1), RT_BITMAP, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"NOSUCH", "IMAGE", ERROR_RESOURCE_NAME_NOT_FOUND},
        {"#12x", RT_DIALOG, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(FindResource(program, c.name, c.type), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    HRSRC exact = FindResourceEx(program, RT_STRING, MAKEINTRESOURCE(IDS_ONLY_ENGLISH), 2052);
    EXPECT_EQ(exact, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_LANG_NOT_FOUND);
    EXPECT_NE(FindResourceEx(program, RT_STRING, MAKEINTRESOURCE(IDS_ONLY_ENGLISH), 1033), nullptr);
    EXPECT_EQ(FindResource(reinterpret_cast<HMODULE>(std::uintptr_t{0x7777}),
                           MAKEINTRESOURCE(IDS_GREETING), RT_STRING),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_DATA_NOT_FOUND);
}

TEST_F(ResourceTest, EmbeddedFilesComeBackByteForByte) {
    HMODULE program = AfxGetInstanceHandle();
    std::string payload = file_bytes("payload.bin");
    ASSERT_FALSE(payload.empty());
    struct Case {
        LPCSTR name;
        LPCSTR type;
        const char* file;
    } cases[] = {
        {MAKEINTRESOURCE(300), "ZIP", "payload.bin"},
        {"#300", "zip", "payload.bin"},  // names and types ignore case; "#n" is n
        {"skin_back", "IMAGE", "payload.bin"},
        {MAKEINTRESOURCE(IDR_MAINFRAME), RT_GROUP_ICON, "app.ico"},
    };
    for (const Case& c : cases) {
        HRSRC found = FindResource(program, c.name, c.type);
        ASSERT_NE(found, nullptr);
        std::string expected = file_bytes(c.file);
        ASSERT_EQ(SizeofResource(program, found), expected.size());
        const void* bytes = LockResource(LoadResource(program, found));
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(std::memcmp(bytes, expected.data(), expected.size()), 0);
    }
    EXPECT_EQ(tarvex::res::load_data(nullptr, "SKIN_BACK", "IMAGE"), payload);
}

TEST_F(ResourceTest, TheProgramIconLoadsAtTheSystemSize) {
    HICON icon = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_NE(icon, nullptr);
    SIZE size{};
    ASSERT_TRUE(tarvex::gfx::GetIconSize(icon, &size));
    EXPECT_EQ(size.cx, 32);  // the one 1x1 picture, stretched
    EXPECT_EQ(size.cy, 32);
    EXPECT_TRUE(DestroyIcon(icon));
}

TEST_F(ResourceTest, DialogTemplateKeepsEveryField) {
    tarvex::res::DialogTemplate dlg;
    ASSERT_TRUE(tarvex::res::load_dialog(nullptr, MAKEINTRESOURCE(IDD_LOGIN), dlg));
    EXPECT_EQ(dlg.style, 0x40u | 0x80u | 0x80000000u | 0x00C00000u | 0x00080000u);
    EXPECT_EQ(dlg.ex_style, 0x400u);
    EXPECT_EQ(dlg.x, 10);
    EXPECT_EQ(dlg.y, 20);
    EXPECT_EQ(dlg.cx, 200);
    EXPECT_EQ(dlg.cy, 120);
    EXPECT_EQ(dlg.caption, "Log in");
    EXPECT_TRUE(dlg.has_font);
    EXPECT_EQ(dlg.point_size, 9);
    EXPECT_EQ(dlg.weight, 400);
    EXPECT_EQ(dlg.charset, 1);
    EXPECT_EQ(dlg.face, "Tahoma");
    ASSERT_EQ(dlg.items.size(), 7u);
    constexpr DWORD child_visible = 0x40000000u | 0x10000000u;
    struct Item {
        int id;
        const char* cls;
        const char* text;
        DWORD style;
        DWORD ex_style;
        short x, y, cx, cy;
    } expected[] = {
        {-1, "Static", "User:", child_visible | 0x00020000u, 0, 7, 9, 40, 8},
        {IDC_USER, "Edit", "", child_visible | 0x00800000u | 0x00010000u | 0x80u, 0, 50, 7, 140,
         14},
        {IDC_PASSWORD, "Edit", "", child_visible | 0x00010000u | 0x20u, 0x200u, 50, 25, 140, 14},
        {IDC_REMEMBER, "Button", "Remember", child_visible | 0x3u | 0x00010000u, 0, 50, 45, 80, 10},
        {2004, "ClassDSButton", "", child_visible | 0x2000u, 0, 50, 60, 20, 20},
        {1, "Button", "OK", child_visible | 0x1u | 0x00010000u, 0, 90, 99, 50, 14},
        {2, "Button", "Cancel", child_visible | 0x00010000u, 0, 143, 99, 50, 14},
    };
    for (std::size_t i = 0; i < dlg.items.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& got = dlg.items[i];
        EXPECT_EQ(got.id, expected[i].id);
        EXPECT_EQ(got.class_name, expected[i].cls);
        EXPECT_EQ(got.text, expected[i].text);
        EXPECT_EQ(got.style, expected[i].style);
        EXPECT_EQ(got.ex_style, expected[i].ex_style);
        EXPECT_EQ(got.x, expected[i].x);
        EXPECT_EQ(got.y, expected[i].y);
        EXPECT_EQ(got.cx, expected[i].cx);
        EXPECT_EQ(got.cy, expected[i].cy);
    }
}

TEST_F(ResourceTest, MenuAndAcceleratorsDecode) {
    tarvex::res::MenuTemplate menu;
    ASSERT_TRUE(tarvex::res::load_menu(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME), menu));
    ASSERT_EQ(menu.items.size(), 2u);
    const auto& file = menu.items[0];
    EXPECT_EQ(file.text, "&File");
    EXPECT_EQ(file.flags, tarvex::res::kMenuPopup);
    ASSERT_EQ(file.children.size(), 3u);
    EXPECT_EQ(file.children[0].text, "&Open...\tCtrl+O");
    EXPECT_EQ(file.children[0].id, static_cast<UINT>(ID_FILE_OPEN));
    EXPECT_EQ(file.children[1].flags, tarvex::res::kMenuSeparator);
    EXPECT_EQ(file.children[2].flags, tarvex::res::kMenuGrayed);
    EXPECT_EQ(file.children[2].id, static_cast<UINT>(ID_APP_EXIT));
    EXPECT_EQ(menu.items[1].flags, tarvex::res::kMenuChecked);
    EXPECT_EQ(menu.items[1].id, static_cast<UINT>(ID_VIEW_REFRESH));

    std::vector<tarvex::res::Accelerator> keys;
    ASSERT_TRUE(tarvex::res::load_accelerators(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME), keys));
    ASSERT_EQ(keys.size(), 4u);
    using namespace tarvex::res;
    EXPECT_EQ(keys[0].flags, kAccelVirtKey | kAccelControl | kAccelNoInvert);
    EXPECT_EQ(keys[0].key, 'O');
    EXPECT_EQ(keys[0].command, ID_FILE_OPEN);
    EXPECT_EQ(keys[1].flags, kAccelVirtKey);
    EXPECT_EQ(keys[1].key, 0x74);  // F5
    EXPECT_EQ(keys[2].flags, 0);
    EXPECT_EQ(keys[2].key, 24);  // ^X is the control character
    EXPECT_EQ(keys[3].key, 'x');
}

TEST_F(ResourceTest, DecodersRefuseDamagedBytes) {
    HMODULE program = AfxGetInstanceHandle();
    HRSRC found = FindResource(program, MAKEINTRESOURCE(IDD_LOGIN), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(program, found)));
    std::vector<unsigned char> copy(bytes, bytes + SizeofResource(program, found));
    tarvex::res::DialogTemplate dlg;
    ASSERT_TRUE(tarvex::res::decode_dialog(copy.data(), copy.size(), dlg));
    // Every cut short of the whole is refused, and so is a byte too many.
    for (std::size_t n = 0; n < copy.size(); ++n)
        EXPECT_FALSE(tarvex::res::decode_dialog(copy.data(), n, dlg)) << n;
    copy.push_back(0);
    EXPECT_FALSE(tarvex::res::decode_dialog(copy.data(), copy.size(), dlg));
    copy.pop_back();
    copy[0] = 9;  // unknown version
    EXPECT_FALSE(tarvex::res::decode_dialog(copy.data(), copy.size(), dlg));

    // A menu nested deeper than any script can write.
    std::vector<unsigned char> deep{1, 0};
    for (int i = 0; i < 40; ++i) deep.insert(deep.end(), {1, 0, 0x10, 0, 0, 0, 0, 0, 0, 0});
    tarvex::res::MenuTemplate menu;
    EXPECT_FALSE(tarvex::res::decode_menu(deep.data(), deep.size(), menu));
    std::vector<tarvex::res::Accelerator> keys;
    const unsigned char short_accel[] = {2, 0, 1, 65, 0, 1, 0};
    EXPECT_FALSE(tarvex::res::decode_accelerators(short_accel, sizeof short_accel, keys));
    EXPECT_FALSE(tarvex::res::decode_dialog(nullptr, 10, dlg));
}

TEST_F(ResourceTest, ResourceModuleComesFirstAndIsLookedUpByHandle) {
    SetThreadLocale(1033);
    HMODULE texts = LoadLibrary("TarvexMfcTestTexts.dll");
    ASSERT_NE(texts, nullptr) << tarvex::last_load_error();
    // A module that is not an extension is only searched when named or made the resource module.
    CString s;
    EXPECT_FALSE(s.LoadString(500));
    char buffer[64];
    EXPECT_EQ(LoadString(texts, 500, buffer, sizeof buffer), 21);
    EXPECT_STREQ(buffer, "from the texts module");
    EXPECT_EQ(LoadString(texts, IDS_GREETING, buffer, sizeof buffer), 0);

    AfxSetResourceHandle(texts);
    EXPECT_EQ(AfxGetResourceHandle(), texts);
    EXPECT_TRUE(s.LoadString(500));
    EXPECT_EQ(s, "from the texts module");
    SetThreadLocale(2052);
    EXPECT_TRUE(s.LoadString(500));
    EXPECT_EQ(s, "来自文本模块");
    SetThreadLocale(1033);
    EXPECT_TRUE(s.LoadString(IDS_SHARED));  // both hold it: the resource module wins
    EXPECT_EQ(s, "texts module");
    EXPECT_TRUE(s.LoadString(IDS_GREETING));  // only the program holds it
    EXPECT_EQ(s, "Hello");
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(IDS_GREETING), RT_STRING),
              AfxGetInstanceHandle());
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(500), RT_STRING), texts);

    AfxSetResourceHandle(AfxGetInstanceHandle());
    ASSERT_TRUE(FreeLibrary(texts));
    // Unloaded: its tables are gone with it.
    for (const std::string& file : tarvex::res::registered_modules())
        EXPECT_EQ(file.find("TarvexMfcTestTexts"), std::string::npos) << file;
}

TEST_F(ResourceTest, ExtensionModulesJoinTheSearchWhileLoaded) {
    SetThreadLocale(1033);
    CString s;
    EXPECT_FALSE(s.LoadString(600));
    HMODULE extension = LoadLibrary("TarvexMfcTestExtension.dll");
    ASSERT_NE(extension, nullptr) << tarvex::last_load_error();
    EXPECT_TRUE(s.LoadString(600));
    EXPECT_EQ(s, "from the extension");
    EXPECT_TRUE(s.LoadString(IDS_SHARED));  // the resource module (the program here) comes first
    EXPECT_EQ(s, "program");
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(600), RT_STRING), extension);
    ASSERT_TRUE(FreeLibrary(extension));
    s.Empty();
    EXPECT_FALSE(s.LoadString(600));
    EXPECT_TRUE(s.LoadString(IDS_SHARED));
    EXPECT_EQ(s, "program");
}

TEST_F(ResourceTest, FrameworkLoadsCountUsesAndHandTheResourceModuleBackAtTheLastFree) {
    HINSTANCE texts = AfxLoadLibrary("TarvexMfcTestTexts.dll");
    ASSERT_NE(texts, nullptr) << tarvex::last_load_error();
    EXPECT_EQ(AfxLoadLibrary("TarvexMfcTestTexts"), texts);  // one module, two uses
    AfxSetResourceHandle(texts);
    ASSERT_TRUE(AfxFreeLibrary(texts));
    EXPECT_EQ(AfxGetResourceHandle(), texts);  // still loaded: still the resource module
    CString s;
    SetThreadLocale(1033);
    EXPECT_TRUE(s.LoadString(500));
    ASSERT_TRUE(AfxFreeLibrary(texts));
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_FALSE(s.LoadString(500));
    EXPECT_TRUE(s.LoadString(IDS_GREETING));
    EXPECT_EQ(s, "Hello");

    // A module that is not the resource module leaves the resource module alone.
    HINSTANCE extension = AfxLoadLibrary("TarvexMfcTestExtension.dll");
    ASSERT_NE(extension, nullptr);
    HINSTANCE again = AfxLoadLibrary("TarvexMfcTestTexts.dll");
    ASSERT_NE(again, nullptr);
    AfxSetResourceHandle(again);
    ASSERT_TRUE(AfxFreeLibrary(extension));
    EXPECT_EQ(AfxGetResourceHandle(), again);
    AfxSetResourceHandle(AfxGetInstanceHandle());
    ASSERT_TRUE(AfxFreeLibrary(again));

    struct Refused {
        const char* name;
        DWORD error;
    } refused[] = {{"../TarvexMfcTestTexts.dll", ERROR_INVALID_NAME},
                   {"/tmp/libTarvexMfcTestTexts.so", ERROR_INVALID_NAME},
                   {"NoSuchModuleAnywhere.dll", ERROR_MOD_NOT_FOUND}};
    for (const Refused& r : refused) {
        EXPECT_EQ(AfxLoadLibrary(r.name), nullptr) << r.name;
        EXPECT_EQ(GetLastError(), r.error) << r.name;
    }
    EXPECT_FALSE(AfxFreeLibrary(nullptr));
    EXPECT_FALSE(AfxFreeLibrary(texts));  // gone
}

// The text LoadString gives for (module, id); "" when it finds none.
std::string text_of(HMODULE module, UINT id) {
    char buffer[64];
    int n = LoadString(module, id, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

TEST_F(ResourceTest, FreedHandleNeverReadsTheTextsOfItsOldModule) {
    SetThreadLocale(1033);
    HMODULE first = LoadLibrary("TarvexMfcTestTexts.dll");
    ASSERT_NE(first, nullptr) << tarvex::last_load_error();
    EXPECT_EQ(text_of(first, 500), "from the texts module");
    EXPECT_EQ(text_of(first, 500), "from the texts module");  // a second read, remembered
    ASSERT_TRUE(FreeLibrary(first));
    EXPECT_EQ(text_of(first, 500), "");

    // Another module, at whatever handle the loader gives it: its texts, not the old ones.
    HMODULE other = LoadLibrary("TarvexMfcTestExtension.dll");
    ASSERT_NE(other, nullptr) << tarvex::last_load_error();
    EXPECT_EQ(text_of(other, 103), "extension");
    EXPECT_EQ(text_of(other, 500), "");
    // The first module loaded again, at a new handle or the old one.
    HMODULE again = LoadLibrary("TarvexMfcTestTexts.dll");
    ASSERT_NE(again, nullptr) << tarvex::last_load_error();
    EXPECT_EQ(text_of(again, 500), "from the texts module");
    EXPECT_EQ(text_of(again, 103), "texts module");
    // The old handle reads whatever module holds it now, and nothing when none does.
    const std::string expected = first == other   ? "extension"
                                 : first == again ? "texts module"
                                                  : "";
    EXPECT_EQ(text_of(first, 103), expected);
    ASSERT_TRUE(FreeLibrary(again));
    ASSERT_TRUE(FreeLibrary(other));
    EXPECT_EQ(text_of(again, 500), "");
    EXPECT_EQ(text_of(other, 103), "");
}

TEST_F(ResourceTest, TextsByHandleFromSeveralThreadsWhileOthersComeAndGo) {
    SetThreadLocale(1033);
    HMODULE texts = LoadLibrary("TarvexMfcTestTexts.dll");
    ASSERT_NE(texts, nullptr) << tarvex::last_load_error();
    std::atomic<int> wrong{0};
    std::atomic<bool> stop{false};
    std::vector<tarvex::Thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            SetThreadLocale(1033);
            do {
                if (text_of(texts, 500) != "from the texts module") ++wrong;
            } while (!stop);
        });
    // Meanwhile another module is loaded and freed again and again, which drops what the
    // readers' lookups remembered.
    for (int i = 0; i < 40; ++i) {
        HMODULE m = LoadLibrary("TarvexMfcTestExtension.dll");
        EXPECT_NE(m, nullptr) << tarvex::last_load_error();  // no early return: readers run
        if (m == nullptr) break;
        EXPECT_EQ(text_of(m, 600), "from the extension");
        EXPECT_TRUE(FreeLibrary(m));
    }
    stop = true;
    for (tarvex::Thread& reader : readers) reader.join();
    EXPECT_EQ(wrong, 0);
    ASSERT_TRUE(FreeLibrary(texts));
    EXPECT_EQ(text_of(texts, 500), "");
}

TEST_F(ResourceTest, FormatByIdUsesTheStringTable) {
    SetThreadLocale(1033);
    CString s;
    s.Format(static_cast<UINT>(IDS_GREETING));
    EXPECT_EQ(s, "Hello");
}

}  // namespace
