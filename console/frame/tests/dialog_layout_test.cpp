// Every dialog template of the console's resources, in English and Chinese, opened as the skinned
// dialog the console makes of it on a headless screen: it takes the size its layout gives (the
// skin's model in pixels when the skin has one, else the template's size in dialog units through
// the base units of the template's font), it lies on the screen, and each of its visible
// controls lies wholly inside its client area. Screenshots go to
// <build>/artefacts/console/frame/dialog-<id>-<language>.png.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialog_manager.h"
#include "platform/resources.h"
#include "skin/controls/ds_dialog.h"
#include "skin/resources/skin_store.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/test_paths.h"

namespace dialog_layout_test {

// The resource scripts of the console's text module: its own and those of its areas.
std::vector<std::string> ConsoleScripts() {
    std::vector<std::string> scripts = {tarvex_test::SourcePath("outside/textpack/textpack.rc")};
    for (const auto& entry :
         std::filesystem::directory_iterator(tarvex_test::SourcePath("outside/textpack/areas")))
        if (entry.path().extension() == ".rc") scripts.push_back(entry.path().string());
    return scripts;
}

// The numeric ids of every DIALOG and DIALOGEX the scripts define, by name through their own
// #defines and those of the id header.
std::set<int> DialogIds() {
    std::map<std::string, int> defines;
    std::vector<std::string> dialogs;
    const std::regex define(R"(^\s*#define\s+(\w+)\s+(\d+))");
    const std::regex dialog(R"(^(\w+)\s+DIALOG(EX)?\s)");
    std::vector<std::string> files = ConsoleScripts();
    files.push_back(tarvex_test::SourcePath("outside/textpack/textpack_ids.h"));
    for (const std::string& path : files) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, m, define)) defines[m[1]] = std::stoi(m[2]);
            if (std::regex_search(line, m, dialog)) dialogs.push_back(m[1]);
        }
    }
    std::set<int> ids;
    for (const std::string& name : dialogs) {
        EXPECT_TRUE(defines.count(name) || std::isdigit(static_cast<unsigned char>(name[0])))
            << name << " has no id";
        ids.insert(defines.count(name) ? defines[name] : std::atoi(name.c_str()));
    }
    return ids;
}

// A dialog window as an operator meets it.
struct Laid {
    RECT window{}, client{};
    std::vector<std::pair<int, RECT>> outside;  // visible controls not wholly in the client area
};

class DialogLayoutTest : public SkinDialogFixture<::testing::Test> {
protected:
    DialogLayoutTest() : SkinDialogFixture(1024, 768, "artefacts/console/frame") {}

    // A child page opens inside a host window of its own, as its dialog holds it.
    Laid Open(int id, LCID language, bool child, const std::string& shot) {
        Laid laid;
        SetThreadLocale(language);
        CWnd host;
        if (child) {
            EXPECT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 740,
                                      nullptr, nullptr));
        }
        CDSDialog dialog(static_cast<UINT>(id), child ? &host : nullptr);
        EXPECT_TRUE(dialog.Create(static_cast<UINT>(id), child ? &host : nullptr));
        if (dialog.m_hWnd == nullptr) return laid;
        dialog.ShowWindow(SW_SHOW);
        display_->PumpUntilIdle();
        ::GetWindowRect(dialog.m_hWnd, &laid.window);
        ::GetClientRect(dialog.m_hWnd, &laid.client);
        for (HWND child = ::GetWindow(dialog.m_hWnd, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(child)) continue;
            RECT r;
            ::GetWindowRect(child, &r);
            ::MapWindowPoints(nullptr, dialog.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
            if (r.left < 0 || r.top < 0 || r.right > laid.client.right ||
                r.bottom > laid.client.bottom)
                laid.outside.push_back({::GetDlgCtrlID(child), r});
        }
        Shot(shot);
        dialog.DestroyWindow();
        if (child) host.DestroyWindow();
        display_->PumpUntilIdle();
        return laid;
    }
};

TEST_F(DialogLayoutTest, EveryDialogTakesItsLayoutsSizeAndHoldsItsControls) {
    const std::set<int> ids = DialogIds();
    // Login, advanced settings, change password, splash, about, exit at least.
    for (int id : {4003, 21004, 4091, 4077, 100, 4094}) EXPECT_TRUE(ids.count(id)) << id;
    const std::pair<LCID, const char*> languages[] = {{1033, "en"}, {2052, "zh"}};
    for (int id : ids) {
        for (const auto& [language, tag] : languages) {
            SCOPED_TRACE("dialog " + std::to_string(id) + " " + tag);
            SetThreadLocale(language);
            tarvex::res::DialogTemplate dialogTemplate;
            ASSERT_TRUE(tarvex::res::load_dialog(textModule_, MAKEINTRESOURCE(id), dialogTemplate));
            const bool child = (dialogTemplate.style & WS_CHILD) != 0;
            const Laid laid =
                Open(id, language, child, "dialog-" + std::to_string(id) + "-" + std::string(tag));
            const int width = laid.window.right - laid.window.left;
            const int height = laid.window.bottom - laid.window.top;
            int model[4] = {};
            if (skin::GetDialogModelRect(id, model)) {
                // The skin's model gives the window's size with a standard caption; the skinned
                // title bar is taller.
                const bool titled = (dialogTemplate.style & WS_CAPTION) == WS_CAPTION;
                EXPECT_EQ(width, model[2]);
                EXPECT_EQ(height, model[3] + (titled ? CDSDialog::kTitleHeight -
                                                           GetSystemMetrics(SM_CYCAPTION)
                                                     : 0));
            } else {
                // The template's size in dialog units, through its font's base units (a child
                // page measured inside a host, as it opens).
                CWnd host;
                if (child) {
                    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP, 0, 0, 1000, 740,
                                              nullptr, nullptr));
                }
                CDSDialog probe(static_cast<UINT>(id), child ? &host : nullptr);
                ASSERT_TRUE(probe.Create(static_cast<UINT>(id), child ? &host : nullptr));
                RECT units{0, 0, dialogTemplate.cx, dialogTemplate.cy};
                ::MapDialogRect(probe.m_hWnd, &units);
                probe.DestroyWindow();
                if (child) host.DestroyWindow();
                EXPECT_EQ(laid.client.right, units.right);
                EXPECT_EQ(laid.client.bottom, units.bottom);
            }
            // On the screen, and every visible control shows whole.
            EXPECT_GE(laid.window.left, 0);
            EXPECT_GE(laid.window.top, 0);
            EXPECT_LE(laid.window.right, 1024);
            EXPECT_LE(laid.window.bottom, 768);
            for (const auto& [control, r] : laid.outside)
                ADD_FAILURE() << "control " << control << " at " << r.left << "," << r.top << " "
                              << r.right << "," << r.bottom << " outside the client area "
                              << laid.client.right << " x " << laid.client.bottom;
        }
    }
}

}  // namespace dialog_layout_test
