// The discovery by range on a real X server, once: an Xvfb of the headless screen's size shows
// the dialog through the X11 display, XTest's hand clicks into the two range fields and types
// the addresses key by key (digits and dots), and the fields hold them as numbers in host order;
// what the X server shows then is, pixel for pixel, what the headless desktop composes. The X
// server's picture is kept as <build>/artefacts/console/configuration/scan-range-x11.png. A
// unit of its own: Xlib's macros (None, Status, Bool) meet no other file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/configuration/scan_device_dialog.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "platform/ip_address.h"
#include "standins/data_server.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/temp_folder.h"
#include "x11_screen_compare.h"
#include "xvfb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace scan_device_dialog_x11_test {

constexpr int kScreenWidth = 720, kScreenHeight = 560;

class RangeHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
    std::string GetServerAddress() override { return "127.0.0.1"; }
};

int NoTaskServers(const char*, TSInfoList** out) {
    *out = nullptr;
    return 0;
}

// Steps that run while the dialog's loop is idle; each holds until it answers true.
using Step = std::function<bool(CScanDeviceDialog&)>;

class RangeScript : public CWnd {
public:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_ENTERIDLE || wParam != MSGF_DIALOGBOX)
            return CWnd::WindowProc(message, wParam, lParam);
        auto* dialog = dynamic_cast<CScanDeviceDialog*>(
            CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam)));
        if (dialog == nullptr) return 0;
        if (m_next >= m_steps.size()) {
            ::EndDialog(dialog->m_hWnd, IDABORT);
            return 0;
        }
        if (m_steps[m_next](*dialog)) ++m_next;
        dialog->PostMessage(WM_NULL, 0, 0);
        return 0;
    }
};

class ScanDeviceDialogX11Test : public SkinDialogFixture<::testing::Test> {
protected:
    ScanDeviceDialogX11Test()
        : SkinDialogFixture(kScreenWidth, kScreenHeight, "artefacts/console/configuration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        SetThreadLocale(1033);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(1);
        SetDataHost(&host_);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        standins::DataServerOptions options;
        options.data_dir = folder_.File("data");
        std::string error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(5);
        if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(server_.Start("720x560x24"));
        x_ = XOpenDisplay(server_.name().c_str());
        ASSERT_NE(x_, nullptr);
        int event = 0, failure = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(x_, &event, &failure, &major, &minor));
        XSetWindowBackground(x_, DefaultRootWindow(x_), 0x006080);
        XClearWindow(x_, DefaultRootWindow(x_));
        XSync(x_, False);
        x11_ = tarvex::display::X11Display::Open(server_.name().c_str());
        ASSERT_NE(x11_, nullptr);
    }
    void TearDown() override {
        x11_.reset();
        if (x_ != nullptr) XCloseDisplay(x_);
        MSG left;
        while (::PeekMessage(&left, nullptr, 0, 0, PM_REMOVE)) {
        }
        DestroyKeyPoolRegistry();
        data_.reset();
        SkinDialogFixture::TearDown();
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        SetDataHost(nullptr);
    }
    // A step that holds once `ready` does, or after 20 s with the failure noted.
    static Step Until(std::function<bool(CScanDeviceDialog&)> ready, std::string what) {
        auto since = std::make_shared<std::chrono::steady_clock::time_point>();
        return [ready, what, since](CScanDeviceDialog& d) {
            if (*since == std::chrono::steady_clock::time_point())
                *since = std::chrono::steady_clock::now();
            if (ready(d)) return true;
            if (std::chrono::steady_clock::now() - *since < std::chrono::seconds(20)) return false;
            ADD_FAILURE() << "waited in vain for " << what;
            return true;
        };
    }
    // The pointer onto field `id` (its first quarter: the first of its four parts), then,
    // once the console sees it there, a click.
    std::vector<Step> ClickInto(int id) {
        auto at = std::make_shared<POINT>();
        return {[this, id, at](CScanDeviceDialog& d) {
                    RECT r{};
                    ::GetWindowRect(::GetDlgItem(d.m_hWnd, id), &r);
                    *at = POINT{r.left + (r.right - r.left) / 8, (r.top + r.bottom) / 2};
                    XTestFakeMotionEvent(x_, 0, at->x, at->y, CurrentTime);
                    XSync(x_, False);
                    return true;
                },
                Until(
                    [at](CScanDeviceDialog&) {
                        POINT cursor{};
                        ::GetCursorPos(&cursor);
                        return cursor.x == at->x && cursor.y == at->y;
                    },
                    "the pointer on the field"),
                [this](CScanDeviceDialog&) {
                    XTestFakeButtonEvent(x_, 1, True, CurrentTime);
                    XTestFakeButtonEvent(x_, 1, False, CurrentTime);
                    XSync(x_, False);
                    return true;
                }};
    }
    // Types `text` (digits and dots) as key presses on the X server.
    Step Type(const std::string& text) {
        return [this, text](CScanDeviceDialog&) {
            for (const char c : text) {
                const KeySym sym = c == '.' ? XK_period : static_cast<KeySym>(XK_0 + (c - '0'));
                const KeyCode code = XKeysymToKeycode(x_, sym);
                XTestFakeKeyEvent(x_, code, True, CurrentTime);
                XTestFakeKeyEvent(x_, code, False, CurrentTime);
            }
            XSync(x_, False);
            return true;
        };
    }
    static DWORD AddressIn(CScanDeviceDialog& d, int id) {
        DWORD address = 0;
        ::SendMessage(::GetDlgItem(d.m_hWnd, id), IPM_GETADDRESS, 0,
                      reinterpret_cast<LPARAM>(&address));
        return address;
    }

    tarvex_test::TempFolder folder_{"tarvex-scan-x11"};
    RangeHost host_;
    std::unique_ptr<standins::DataServer> data_;
    Xvfb server_;
    ::Display* x_ = nullptr;
    std::unique_ptr<tarvex::display::X11Display> x11_;
};

TEST_F(ScanDeviceDialogX11Test, AddressesTypedOnTheXServerReachTheFieldsAsNumbers) {
    ScanRangeRequest request;
    RangeScript owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    const DWORD first = MAKEIPADDRESS(10, 20, 30, 1), last = MAKEIPADDRESS(10, 20, 30, 254);
    int differing = -2;
    std::string start, end;
    std::vector<Step> steps = {Until(
        [&](CScanDeviceDialog& d) { return x11_->WaitShown(d.m_hWnd, 100); }, "the dialog shown")};
    auto then = [&steps](std::vector<Step> more) {
        steps.insert(steps.end(), more.begin(), more.end());
    };
    then(ClickInto(CScanDeviceDialog::kStartAddress));
    then({Until(
              [&](CScanDeviceDialog& d) {
                  return ::GetFocus() == ::GetDlgItem(d.m_hWnd, CScanDeviceDialog::kStartAddress);
              },
              "the start field focused"),
          Type("10.20.30.1"),
          Until(
              [&](CScanDeviceDialog& d) {
                  return AddressIn(d, CScanDeviceDialog::kStartAddress) == first;
              },
              "the start address typed")});
    then(ClickInto(CScanDeviceDialog::kEndAddress));
    then({Until(
              [&](CScanDeviceDialog& d) {
                  return ::GetFocus() == ::GetDlgItem(d.m_hWnd, CScanDeviceDialog::kEndAddress);
              },
              "the end field focused"),
          // A third digit moves on by itself: no dots needed after 254's field is full.
          Type("10.20.30.254"),
          Until(
              [&](CScanDeviceDialog& d) {
                  return AddressIn(d, CScanDeviceDialog::kEndAddress) == last;
              },
              "the end address typed"),
          [&](CScanDeviceDialog& d) {
              char text[32] = {};
              ::GetWindowText(::GetDlgItem(d.m_hWnd, CScanDeviceDialog::kStartAddress), text,
                              sizeof text);
              start = text;
              ::GetWindowText(::GetDlgItem(d.m_hWnd, CScanDeviceDialog::kEndAddress), text,
                              sizeof text);
              end = text;
              differing = CompareXScreen(x_, *x11_, *display_, kScreenWidth, kScreenHeight,
                                         tarvex_test::BuildPath("artefacts/console/configuration") +
                                             "/scan-range-x11.png");
              d.EndDialog(IDCANCEL);
              return true;
          }});
    owner.m_steps = std::move(steps);
    CScanDeviceDialog dialog(request);
    dialog.m_pParentWnd = &owner;
    dialog.m_pSource = &NoTaskServers;
    const INT_PTR result = dialog.DoModal();
    owner.DestroyWindow();
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(start, "10.20.30.1");
    EXPECT_EQ(end, "10.20.30.254");
    EXPECT_EQ(differing, 0) << "pixels where the X server differs from the headless screen";
}

}  // namespace scan_device_dialog_x11_test
