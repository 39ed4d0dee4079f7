// The login window on the headless screen, driven by a script: what it shows from config.ini,
// OK against the stand-ins, the advanced settings, failures that keep it open, and its check
// boxes in all twelve states. Screenshots go to <build>/artefacts/console-core/.
#include <gtest/gtest.h>

#include <fstream>

#include "console/core/login_command_line.h"
#include "console/core/login_dialog.h"
#include "console/core/user.h"
#include "console/data/console_utilities.h"
#include "dialog_script_owner.h"
#include "login_fixture.h"
#include "platform/common_controls.h"
#include "platform/profile.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace {

using Step = std::function<void(CLoginDialog&)>;

// Texts from the text module, as the console's own host gives them.
class TextModuleHost : public TestDataHost {
public:
    std::string LoadText(int id) override {
        char buffer[1024] = {};
        ::LoadStringA(AfxGetResourceHandle(), static_cast<UINT>(id), buffer, sizeof buffer);
        return buffer;
    }
};

class LoginDialogTest : public SkinDialogFixture<LoginFixture> {
protected:
    LoginDialogTest() : SkinDialogFixture(640, 420) {}

    static void SetUpTestSuite() {
        LoadCipherpad();
        SkinDialogFixture::SetUpTestSuite();
    }
    void SetUp() override {
        SkinDialogFixture::SetUp();
        ini_ = (dir_ / "program" / "config.ini").string();
    }
    INT_PTR Run(CLoginDialog& dialog, std::vector<Step> steps) {
        dialog.m_hooks.showText = [this](int id) { shown_.push_back(id); };
        dialog.m_hooks.showPlainText = [this](const std::string& t) { plain_.push_back(t); };
        dialog.m_hooks.startUpdater = [](const std::vector<std::string>&) { return false; };
        return RunDialogScript(dialog, std::move(steps));
    }
    void Ini(const std::string& text) {
        std::ofstream out(ini_);
        out << text;
    }
    static std::string Text(CWnd* control) {
        CString text;
        if (control) control->GetWindowText(text);
        return text.GetString();
    }

    TextModuleHost texts_;
    std::string ini_;
    std::vector<int> shown_;
    std::vector<std::string> plain_;
};

TEST_F(LoginDialogTest, OpensWithLocalhostWhenNoServerIsRemembered) {
    Ini("");
    CUser user;
    CLoginDialog dialog(user, ini_);
    std::string server, title, link;
    const INT_PTR result = Run(dialog, {[&](CLoginDialog& d) {
                                   server = d.m_cbServer.GetText().GetString();
                                   link = d.m_pLink ? d.m_pLink->GetText() : "";
                                   EXPECT_EQ(d.m_cbServer.GetCount(), 1);
                                   EXPECT_EQ(Text(d.GetDlgItem(4008)), "admin");
                                   EXPECT_EQ(Text(d.GetDlgItem(4009)), "")
                                       << "no built-in password";
                                   EXPECT_EQ(d.m_form.dataPortText, "8123");
                                   d.EndDialog(IDCANCEL);
                               }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(server, "localhost");
    EXPECT_EQ(link, "Advanced settings");
}

TEST_F(LoginDialogTest, ScreenshotsInBothLanguages) {
    Ini("[Servers]\nCount=2\n0=10.0.0.5\n1=monitor.example.org\nSelServer=10.0.0.5:8123\n"
        "User=oper\n");
    for (LCID locale : {1033, 2052}) {
        SetThreadLocale(locale);
        CUser user;
        CLoginDialog dialog(user, ini_);
        if (locale == 1033) dialog.m_strBackImage = "LOGIN_BACK_EN";
        const std::string name = locale == 1033 ? "login_en" : "login_zh";
        Run(dialog, {[&](CLoginDialog& d) {
                d.SetWindowPos(nullptr, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                d.m_chkRemember.SetCheck(1, FALSE);
                Shot(name);
                CRect client;
                d.GetClientRect(&client);
                POINT top{client.Width() / 2, 10};
                d.ClientToScreen(&top);
                EXPECT_EQ(display_->ReadPixel(top.x, top.y), RGB(0x24, 0x50, 0x7A)) << "the banner";
                d.EndDialog(IDCANCEL);
            }});
    }
}

TEST_F(LoginDialogTest, OkLogsInAndRemembersANewServer) {
    Ini("[Servers]\nCount=1\n0=elsewhere\nSelServer=elsewhere\n[Client]\nGGVersion=9\n");
    CUser user;
    CLoginDialog dialog(user, ini_);
    const INT_PTR result =
        Run(dialog, {[&](CLoginDialog& d) {
                d.m_edUser.SetWindowText("admin");
                d.m_edPassword.SetWindowText("admin");
                d.m_cbServer.SetText(server.c_str());
                d.m_form.dataPortText = std::to_string(port_);
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                              reinterpret_cast<LPARAM>(d.GetDlgItem(IDOK)->m_hWnd));
            }});
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(shown_.empty());
    EXPECT_TRUE(user.IsAdministrator());
    EXPECT_EQ(dialog.m_login.serverAddress, server);
    EXPECT_EQ(dialog.m_login.webPort, webPort_);
    char value[256] = {};
    GetPrivateProfileStringA("Servers", "1", "", value, sizeof value, ini_.c_str());
    EXPECT_EQ(std::string(value), server);
}

TEST_F(LoginDialogTest, FailuresKeepTheDialogOpen) {
    Ini("");
    CUser user;
    CLoginDialog dialog(user, ini_);
    bool stillOpen = false;
    const INT_PTR result = Run(dialog, {[&](CLoginDialog& d) {
                                            d.m_edUser.SetWindowText("oper");
                                            d.m_edPassword.SetWindowText("wrong");
                                            d.m_cbServer.SetText(server.c_str());
                                            d.m_form.dataPortText = std::to_string(port_);
                                            d.OnOK();
                                        },
                                        [&](CLoginDialog& d) {
                                            stillOpen = ::IsWindow(d.m_hWnd) != FALSE;
                                            d.m_cbServer.SetText("127.0.0.1");
                                            d.m_form.dataPortText = "1";
                                            d.OnOK();
                                        },
                                        [&](CLoginDialog& d) { d.EndDialog(IDCANCEL); }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(shown_, (std::vector<int>{kTextLoginRejected, kTextServerUnreachable}));
}

TEST_F(LoginDialogTest, AdvancedSettingsOpenAtHqUPort8122EveryTime) {
    Ini("");
    CUser user;
    CLoginDialog dialog(user, ini_);
    std::vector<int> opened;
    dialog.m_runAdvanced = [&](CAdPropertyDlg& advanced) {
        opened.push_back(advanced.m_nHqUPort);
        advanced.m_nHqUPort = 9000;
        advanced.m_nWebPort = 8200;
        advanced.m_nSingleServer = 1;
        advanced.m_nDataPort = 8300;
        return static_cast<INT_PTR>(IDOK);
    };
    Run(dialog, {[&](CLoginDialog& d) {
            d.OnAdvancedSettings();
            EXPECT_EQ(d.m_form.hquPort, 9000);
            d.OnAdvancedSettings();
            EXPECT_EQ(d.m_form.webPort, 8200);
            EXPECT_EQ(d.m_form.singleServer, 1);
            EXPECT_EQ(d.m_form.dataPortText, "8300");
            EXPECT_TRUE(d.m_form.advancedChanged);
            EXPECT_EQ(d.m_strWebPortText, "8200");
            d.EndDialog(IDCANCEL);
        }});
    EXPECT_EQ(opened, (std::vector<int>{8122, 8122}));
}

TEST_F(LoginDialogTest, AdvancedSettingsDialogScreenshot) {
    CAdPropertyDlg advanced;
    advanced.m_nWebPort = 8121;
    advanced.m_nDataPort = 8123;
    CUser user;
    CLoginDialog dialog(user, ini_);
    dialog.m_runAdvanced = [&](CAdPropertyDlg& a) {
        EXPECT_TRUE(a.Create(CAdPropertyDlg::kTemplate, &dialog));
        a.SetWindowPos(nullptr, 120, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        a.ShowWindow(SW_SHOW);
        Shot("login_advanced_en");
        EXPECT_EQ(Text(a.GetDlgItem(61221)), "8121");
        EXPECT_EQ(Text(a.GetDlgItem(61222)), "8123");
        EXPECT_EQ(Text(a.GetDlgItem(61223)), "8122");
        a.DestroyWindow();
        return static_cast<INT_PTR>(IDCANCEL);
    };
    Run(dialog, {[&](CLoginDialog& d) {
            d.OnAdvancedSettings();
            d.EndDialog(IDCANCEL);
        }});
}

TEST_F(LoginDialogTest, CheckBoxesInTwelveStates) {
    Ini("");
    CUser user;
    CLoginDialog dialog(user, ini_);
    Run(dialog, {[&](CLoginDialog& d) {
            d.SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            // Twelve boxes over the dialog: three check states by four mouse states.
            std::vector<std::unique_ptr<CLoginCheckCtrl>> boxes;
            for (int i = 0; i < 12; ++i) {
                auto box = std::make_unique<CLoginCheckCtrl>();
                RECT r{20 + (i % 4) * 100, 100 + (i / 4) * 40, 20 + (i % 4) * 100 + 96,
                       100 + (i / 4) * 40 + 18};
                ASSERT_TRUE(box->Create(("State " + std::to_string(i)).c_str(),
                                        WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, r, &d, 5000 + i));
                box->UseLoginImages();
                box->SetCheck(i / 4, FALSE);
                if (i % 4 == 3)
                    box->EnableWindow(FALSE);
                else
                    box->SetMouseState(i % 4);
                EXPECT_EQ(box->ImageIndex(), i);
                boxes.push_back(std::move(box));
            }
            Shot("login_check_boxes");
            // The box's image at its left, vertically centred: its fill shows the state.
            const struct {
                int index;
                COLORREF fill;
            } fills[] = {{0, RGB(0xFF, 0xFF, 0xFF)}, {1, RGB(0xEA, 0xF2, 0xFA)},
                         {2, RGB(0xD4, 0xE2, 0xF0)}, {3, RGB(0xE8, 0xE8, 0xE8)},
                         {7, RGB(0xE8, 0xE8, 0xE8)}, {11, RGB(0xE8, 0xE8, 0xE8)}};
            for (const auto& f : fills) {
                CRect r;
                boxes[f.index]->GetWindowRect(&r);
                EXPECT_EQ(display_->ReadPixel(r.left + 1, r.top + r.Height() / 2), f.fill)
                    << f.index;
            }
            for (auto& box : boxes) box->DestroyWindow();
            d.EndDialog(IDCANCEL);
        }});
}

}  // namespace
