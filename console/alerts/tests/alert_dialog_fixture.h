// The alert dialogs' tests on the headless screen: the skin and Textpack loaded once per suite,
// the texts in the test's language through the data host, and a dialog run modally over a hidden
// owner that plays a script of steps (ending the dialog with IDABORT when the script runs out).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/alerts/alert_notification_port.h"
#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "skin/controls/ds_property_sheet.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace alerts_test {

// Texts from Textpack in the language of the test.
class AlertTextHost : public CDataHost {
public:
    CResourceIni texts;
    // The console's login, for tests that also talk to the stand-in web service.
    int webPort = 8121;
    std::string GetServerAddress() override { return "127.0.0.1"; }
    int GetWebPort() override { return webPort; }
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

// The notification settings as the kind pages see them: one receiver ("Operators", 1) and one
// sender ("Mail relay", 2) of every kind. SetAlertNotificationPort({}) takes them away again.
inline void UseSampleContacts() {
    alerts::AlertNotificationPort port;
    port.receivers = [](int) { return std::vector<alerts::AlertContact>{{1, "Operators"}}; };
    port.senders = [](int) { return std::vector<alerts::AlertContact>{{2, "Mail relay"}}; };
    alerts::SetAlertNotificationPort(std::move(port));
}

// Runs `dialog` modally over a hidden owner playing `steps`. Each step is followed by a message
// of nothing, so the modal loop goes idle again (and runs the next step) after a step that only
// looked. A dialog opened from another's step runs its own script this way.
template <class Dialog>
INT_PTR RunScripted(Dialog& dialog, std::vector<std::function<void(Dialog&)>> steps) {
    for (auto& step : steps)
        step = [step = std::move(step)](Dialog& d) {
            step(d);
            if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
        };
    return RunDialogScriptWith<Dialog>(std::move(steps), [&dialog](CWnd& owner) {
        dialog.m_pParentWnd = &owner;
        return dialog.DoModal();
    });
}

class AlertDialogTest : public SkinDialogFixture<::testing::Test> {
protected:
    AlertDialogTest(int width, int height)
        : SkinDialogFixture(width, height, "artefacts/console/alerts") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        SetDataHost(&host_);
        UseLanguage(1033);
    }
    void TearDown() override {
        SkinDialogFixture::TearDown();
        SetDataHost(nullptr);
        SetThreadLocale(1033);
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    template <class Dialog>
    INT_PTR Run(Dialog& dialog, std::vector<std::function<void(Dialog&)>> steps) {
        return RunScripted(dialog, std::move(steps));
    }
    // A real click in the middle of a control, through the screen's routing.
    template <class Dialog>
    std::function<void(Dialog&)> Click(int id) {
        return [this, id](Dialog& d) {
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            display_->Click(r.CenterPoint().x, r.CenterPoint().y);
        };
    }
    // A real click in the middle of a tab of a sheet.
    void ClickSheetTab(CDSPropertySheet& sheet, int tab) {
        RECT r;
        ASSERT_TRUE(sheet.GetTabCtrl().GetItemRect(tab, &r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(sheet.GetTabCtrl().m_hWnd, &p);
        display_->Click(p.x, p.y);
        display_->PumpUntilIdle();
    }
    template <class Dialog>
    std::function<void(Dialog&)> Type(const std::string& text) {
        return [this, text](Dialog&) { display_->TypeText(text); };
    }
    template <class Dialog>
    std::function<void(Dialog&)> Key(int vkey) {
        return [this, vkey](Dialog&) { display_->PressKey(vkey); };
    }
    AlertTextHost host_;
};

}  // namespace alerts_test
