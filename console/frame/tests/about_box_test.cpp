// The about command: an outside library's Show called (and its library kept), nothing done for a
// missing library or export, and the built-in box with its version line, link and notice, for an
// OEM console from the server's ZQ_INI. Screenshots in English and Chinese.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/core/resource_ini.h"
#include "console/data/key_properties.h"
#include "console/frame/hq_about_dlg.h"
#include "data_server_fixture.h"
#include "platform/debug_output.h"
#include "platform/display.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/threads.h"
#include "skin/controls/ds_sys_link_ctrl.h"
#include "skin/image/image_library.h"
#include "testing/skin/skin_session.h"
#include "testing/test_paths.h"

namespace {

using AboutStep = std::function<void(CHqAboutDlg&)>;

// The frame the about command runs over. While the box is modal it runs the test's step once
// the box is idle, then closes it, so no test hangs.
class AboutOwner : public CWnd {
public:
    AboutStep step;
    int boxes = 0;

protected:
    // WM_ENTERIDLE reaches the owner when a modal dialog or menu has run out of messages, so by
    // now the box has handled what was pending; menus are filtered out by the reason.
    LRESULT OnEnterIdle(WPARAM reason, LPARAM dialog) {
        if (reason != MSGF_DIALOGBOX) return 0;
        auto* box =
            dynamic_cast<CHqAboutDlg*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(dialog)));
        if (box == nullptr) return 0;
        ++boxes;
        if (step) step(*box);
        // Ends the modal loop, so DoModal returns IDOK once the step is done.
        box->EndDialog(IDOK);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AboutOwner, CWnd)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

// Texts from Textpack in the table's language, as the console's host gives them.
class TextpackHost : public TestDataHost {
public:
    CResourceIni* table = nullptr;
    // Reads the table on each call, so a test that switches the table's language gets the new
    // texts without replacing the host.
    std::string LoadText(int id) override {
        return CResourceIni::LoadText(table, static_cast<unsigned>(id));
    }
};

std::string Text(HWND hwnd) {
    char buffer[1024] = {};
    ::GetWindowText(hwnd, buffer, sizeof(buffer));
    return buffer;
}

class AboutBoxTest : public DataServerFixture {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(tarvex_test::StartSkin(), "");
        // Found beside the test program, before the fixture moves the program folder.
        table_ = new CResourceIni;
        ASSERT_TRUE(table_->LoadTextModule()) << tarvex::last_load_error();
    }
    static void TearDownTestSuite() {
        delete table_;
        table_ = nullptr;
        // SetUp points the resource handle at the table's text module; it is cleared here so no
        // later suite inherits it.
        AfxSetResourceHandle(nullptr);
        tarvex_test::StopSkin();
    }
    // The host must have its table and the language set before any dialog loads a text, and the
    // display must exist before the owner window is created on it.
    void SetUp() override {
        DataServerFixture::SetUp();
        saved_ = GetThreadLocale();
        // The probe libraries have a folder of their own.
        tarvex::set_plugin_folder(tarvex_test::BuildPath("test-modules/about-probe"));
        texts_.table = table_;
        table_->m_pTable->SetLanguage(1);
        AfxSetResourceHandle(table_->m_hTextModule);
        SetDataHost(&texts_);
        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(640, 480, RGB(0, 96, 128));
        ASSERT_TRUE(owner_.CreateEx(0, nullptr, "Tarvex", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                    nullptr, nullptr));
    }
    // Undoes SetUp roughly in reverse: the owner goes while the display still exists, its pending
    // messages are drained, and the fixture's own host is back in place before the base class
    // tears down.
    void TearDown() override {
        owner_.DestroyWindow();
        display_->PumpUntilIdle();
        AfxDeleteTempMap();
        display_.reset();
        SetDataHost(&host_);
        tarvex::set_plugin_folder("");
        SetThreadLocale(saved_);
        DataServerFixture::TearDown();
    }
    void Shot(const std::string& name) {
        display_->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/frame");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display_->Capture(folder + "/" + name + ".png"));
    }
    // What the box showed.
    struct Shown {
        std::string caption, version, linkText, linkTarget, notice;
        // Starts true so that a template control that is not found fails the test's EXPECT_FALSE
        // instead of passing unnoticed.
        bool placeholderVisible = true;
        int logoImages = 0;
        std::vector<std::string> clipped;  // visible controls not wholly inside the client area
    };
    // Runs the box modally over owner_ and returns what the step saw. The step runs inside
    // DoModal, from OnEnterIdle, because the controls can be read only while the box is open.
    Shown RunBox(CHqAboutDlg& box, const std::string& shot = "") {
        Shown seen;
        owner_.step = [&](CHqAboutDlg& d) {
            seen.caption = Text(d.m_hWnd);
            seen.version = Text(d.GetDlgItem(CHqAboutDlg::kVersionId)->m_hWnd);
            if (d.m_pLink != nullptr) {
                seen.linkText = d.m_pLink->GetText();
                seen.linkTarget = d.m_pLink->GetTarget();
            }
            seen.notice = Text(d.m_stNotice.m_hWnd);
            seen.logoImages = d.m_btnLogo.GetImageCount();
            CRect client;
            d.GetClientRect(&client);
            d.ClientToScreen(&client);
            for (CWnd* child = d.GetWindow(GW_CHILD); child != nullptr;
                 child = child->GetWindow(GW_HWNDNEXT)) {
                CRect r;
                child->GetWindowRect(&r);
                CRect inside;
                // A control is whole when its intersection with the client area equals itself:
                // with the client bottom at 300, a control ending at 305 intersects to 300 and is
                // listed.
                inside.IntersectRect(r, client);
                if (child->IsWindowVisible() && inside != r)
                    seen.clipped.push_back(std::to_string(child->GetDlgCtrlID()));
            }
            // The template's control stays, hidden, under the link.
            for (CWnd* child = d.GetWindow(GW_CHILD); child != nullptr;
                 child = child->GetWindow(GW_HWNDNEXT))
                if (child != d.m_pLink && Text(child->m_hWnd).rfind("http", 0) == 0)
                    seen.placeholderVisible = child->IsWindowVisible() != FALSE;
            if (!shot.empty()) Shot(shot);
        };
        box.m_pParentWnd = &owner_;
        box.DoModal();
        // The lambda holds references to this call's locals, so it must not outlive the call.
        owner_.step = nullptr;
        return seen;
    }
    // Writes both OEM values under ZQ_INI's Config key on the fixture's server. Empty strings are
    // written too, so a case replaces whatever the previous one left.
    void PutOem(const std::string& url, const std::string& notice) {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey(server, "ZQ_INI", "", key, 8), 1);
        ASSERT_EQ(ReopenOrCreateSubKey(key, "Config", 8), 1);
        ASSERT_TRUE(PutKeyPropertyString("oemurl", url, key));
        ASSERT_TRUE(PutKeyPropertyString("oemcpright", notice, key));
        CloseCTHandle(key);
    }
    // Looks only among modules already loaded and never loads one, so a null result can also mean
    // that the library is not in memory.
    template <typename Fn>
    Fn ProbeExport(const char* library, const char* name) {
        HMODULE module = ::GetModuleHandleA(library);
        return module != nullptr ? reinterpret_cast<Fn>(::GetProcAddress(module, name)) : nullptr;
    }

    static inline CResourceIni* table_ = nullptr;
    LCID saved_ = 0;
    TextpackHost texts_;
    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    AboutOwner owner_;
};

TEST_F(AboutBoxTest, LibraryShowIsCalledUnderItsResourcesAndTheLibraryReused) {
    const HINSTANCE before = AfxGetResourceHandle();
    // The probe's Show returns 7, so the 1 is the command's own result for a library call.
    EXPECT_EQ(ShowAboutBox(&owner_, "AboutProbe.dll"), 1);
    const HMODULE module = ::GetModuleHandleA("AboutProbe.dll");
    ASSERT_NE(module, nullptr);
    auto calls = ProbeExport<int (*)()>("AboutProbe.dll", "ShowCalls");
    auto resource = ProbeExport<HINSTANCE (*)()>("AboutProbe.dll", "ResourceDuringShow");
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(calls(), 1);
    EXPECT_EQ(resource(), module);
    EXPECT_EQ(AfxGetResourceHandle(), before);

    EXPECT_EQ(ShowAboutBox(&owner_, "AboutProbe.dll"), 1);
    EXPECT_EQ(calls(), 2);
    EXPECT_EQ(owner_.boxes, 0) << "the built-in box never shows beside the library";
    // Loaded once: one release unloads it.
    const auto unloads = tarvex::module_unloads();
    EXPECT_TRUE(::FreeLibrary(module));
    EXPECT_EQ(tarvex::module_unloads(), unloads + 1);
    EXPECT_EQ(::GetModuleHandleA("AboutProbe.dll"), nullptr);

    // Unloaded behind the command's back, it is loaded again rather than called through a
    // stale handle.
    EXPECT_EQ(ShowAboutBox(&owner_, "AboutProbe.dll"), 1);
    calls = ProbeExport<int (*)()>("AboutProbe.dll", "ShowCalls");
    ASSERT_NE(calls, nullptr);
    // The count restarts at 1 because a fresh load starts with the probe's counter at zero.
    EXPECT_EQ(calls(), 1);
}

TEST_F(AboutBoxTest, MissingLibraryOrExportDoesNothing) {
    const HINSTANCE before = AfxGetResourceHandle();
    // The cases are an absent library, one built without Show, and two names that carry a path;
    // each gives 0, shows no box and leaves the resource handle alone.
    for (const char* name : {"NoSuchAbout.dll", "AboutProbeBare.dll", "../bin/AboutProbe.dll",
                             "/tmp/libAboutProbe.so"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ShowAboutBox(&owner_, name), 0);
        EXPECT_EQ(owner_.boxes, 0);
        EXPECT_EQ(AfxGetResourceHandle(), before);
    }
}

TEST_F(AboutBoxTest, MinimisedFrameIsRestoredFirst) {
    owner_.ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(owner_.IsIconic());
    // An empty library name selects the built-in box, reported as 2 where a library call gives 1.
    EXPECT_EQ(ShowAboutBox(&owner_, ""), 2);
    EXPECT_EQ(owner_.boxes, 1);
    EXPECT_FALSE(owner_.IsIconic());
}

TEST_F(AboutBoxTest, BuiltInBoxShowsVersionLinkAndNoticeInBothLanguages) {
    // Each case pairs a table language with a thread locale: 1 with 1033 (US English), 0 with 2052
    // (Simplified Chinese).
    const struct {
        int language;
        LCID locale;
        const char* shot;
    } cases[] = {{1, 1033, "about-box-en"}, {0, 2052, "about-box-zh"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        table_->m_pTable->SetLanguage(c.language);
        SetThreadLocale(c.locale);
        // Only the first line of text 128 is the name; without a line break find gives npos and
        // the whole text is kept.
        const std::string name = texts_.LoadText(128).substr(0, texts_.LoadText(128).find('\n'));
        CHqAboutDlg box;
        const Shown seen = RunBox(box, c.shot);
        EXPECT_EQ(seen.version, name + texts_.LoadText(101) + texts_.LoadText(33505));
        // Without these two checks, texts missing from the table would compare equal as empty
        // strings above.
        EXPECT_FALSE(texts_.LoadText(101).empty());
        EXPECT_FALSE(texts_.LoadText(33505).empty());
        EXPECT_EQ(seen.linkTarget, box.m_strLinkAddress);
        EXPECT_TRUE(CDSSysLinkCtrl::IsWebAddress(seen.linkTarget)) << seen.linkTarget;
        EXPECT_EQ(seen.linkText, seen.linkTarget);
        EXPECT_FALSE(seen.placeholderVisible);
        EXPECT_FALSE(seen.notice.empty());
        EXPECT_EQ(seen.logoImages, 4);
        // Both sides are booleans: the caption must start with the Chinese prefix in language 0
        // and must not in language 1.
        EXPECT_EQ(seen.caption.rfind("关于", 0) == 0, c.language == 0) << seen.caption;
        // OK and every other control show whole (OK's bottom edge was cut off).
        EXPECT_TRUE(seen.clipped.empty()) << ::testing::PrintToString(seen.clipped);
    }
}

TEST_F(AboutBoxTest, HelpCommandOnlyWritesItsTraceLine) {
    std::vector<std::string> trace;
    tarvex::set_debug_output_sink([&](std::string_view text) { trace.emplace_back(text); });
    CHqAboutDlg box;
    bool open = false;
    owner_.step = [&](CHqAboutDlg& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CHqAboutDlg::kHelpInfoCommand, 0), 0);
        open = ::IsWindow(d.m_hWnd) && d.IsWindowVisible();
    };
    box.m_pParentWnd = &owner_;
    EXPECT_EQ(box.DoModal(), IDOK);
    // The sink refers to the local trace vector, so it is removed before the vector goes out of
    // scope.
    tarvex::set_debug_output_sink(nullptr);
    EXPECT_TRUE(open) << "the box stays open";
    EXPECT_EQ(trace, std::vector<std::string>{"...........help info"});
}

TEST_F(AboutBoxTest, OemConsoleTakesCaptionLinkAndNoticeFromTheServer) {
    // A run without the OEM flag gives the template's texts, against which the fallback cases are
    // compared.
    CHqAboutDlg plain;
    const Shown template_ = RunBox(plain);
    const std::string name = texts_.LoadText(128).substr(0, texts_.LoadText(128).find('\n'));
    // Link and notice fall back separately: an address that is not accepted gives the template's
    // link while the notice "n" is still taken, and an empty notice beside a good address gives
    // the template's notice.
    const struct {
        const char* name;
        std::string url, notice;
        std::string wantLink, wantNotice;
    } cases[] = {
        {"both set", "https://oem.example/console", "(c) OEM Systems",
         "https://oem.example/console", "(c) OEM Systems"},
        {"both empty: the template's", "", "", template_.linkTarget, template_.notice},
        {"not a web address", "file:///etc/passwd", "n", template_.linkTarget, "n"},
        {"a program", "C:\\evil.exe", "n", template_.linkTarget, "n"},
        {"quote breaking the markup", "http://a.example/'><a href='x", "n", template_.linkTarget,
         "n"},
        {"plain http", "http://oem.example", "", "http://oem.example", template_.notice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PutOem(c.url, c.notice);
        CHqAboutDlg box;
        box.m_bOem = 1;
        box.m_strServer = server;
        const Shown seen = RunBox(box);
        // The Chinese prefix is expected although SetUp selected language 1, so the OEM prefix
        // does not follow the table's language.
        EXPECT_EQ(seen.caption, "关于" + name);
        EXPECT_EQ(seen.linkTarget, c.wantLink);
        EXPECT_EQ(seen.linkText, c.wantLink);
        EXPECT_EQ(seen.notice, c.wantNotice);
    }

    // Without the flag nothing is asked of the server.
    PutOem("https://oem.example/console", "(c) OEM Systems");
    // The server still holds the OEM values just written, so getting the template's texts shows
    // that the flag decides, not the stored data.
    CHqAboutDlg plainAgain;
    const Shown seen = RunBox(plainAgain, "about-box-plain");
    EXPECT_EQ(seen.linkTarget, template_.linkTarget);
    EXPECT_EQ(seen.notice, template_.notice);
    EXPECT_EQ(seen.caption, template_.caption);
}

TEST_F(AboutBoxTest, OemConsoleWithoutItsServerKeepsTheTemplateTexts) {
    CHqAboutDlg plain;
    const Shown template_ = RunBox(plain);
    CHqAboutDlg box;
    box.m_bOem = 1;
    box.m_strServer = "127.0.0.1:1";
    // The port is switched so that the box does not reach the fixture's server, and put back at
    // the end for the tests after it. The EXPECT checks do not return early, so the last line is
    // reached.
    SetServerPort(1);
    const Shown seen = RunBox(box);
    EXPECT_EQ(seen.linkTarget, template_.linkTarget);
    EXPECT_EQ(seen.notice, template_.notice);
    SetServerPort(port_);
}

}  // namespace
