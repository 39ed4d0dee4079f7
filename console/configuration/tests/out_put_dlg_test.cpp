// The property-check output dialog on the headless screen, run by request: its first page, a
// run of the device type's checks started by clicking "check.html" (answered by the stand-in
// task server: one check passes, one fails with a message that must stay text), a fetch that
// ends without a report closing it, and OK. Pictures in English and Chinese
// (<build>/artefacts/console/configuration/).
#include "console/configuration/out_put_dlg.h"

#include <gtest/gtest.h>

#include "out_put_dlg_fixture.h"

namespace out_put_dlg_test {

TEST_F(OutPutDlgTest, CheckLinkRunsTheChecksAndTheirLinesShowWithTheirMarks) {
    const struct {
        LCID locale;
        const char* shot;
    } cases[] = {{1033, "output-dialog-en"}, {2052, "output-dialog-zh"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        UseLanguage(c.locale);
        CheckOutputRequest request;
        request.deviceId = "1.SD.1";
        std::string first, body;
        const std::string failed = host_.LoadText(kTextChecksFailed);
        const INT_PTR result =
            Run(request, {[&](COutPutDlg& d) {
                              first = d.Page().Body();
                              return true;
                          },
                          Click("about:check.html"), WaitForRun(failed),
                          [&](COutPutDlg& d) {
                              body = d.Page().Body();
                              Shot(c.shot);
                              d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                              return true;
                          }});
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(request.operatorOk, 1);
        EXPECT_EQ(first, host_.LoadText(kTextOutputStart));
        const std::string folder = folder_.File("program") + "/Report/";
        const std::string expected =
            first + "Port</br><img src='" + folder + "Success.png'/>  port=161 </br>" +
            "Login &lt;admin&gt;</br><img src='" + folder +
            "Failed.png'/>  login &lt;b&gt;refused&lt;/b&gt;</br>" + failed + "</br>";
        EXPECT_EQ(body, expected);
    }
}

TEST_F(OutPutDlgTest, AFetchWithoutAReportClosesItAndAReportShowsOk) {
    CheckOutputRequest request;
    request.deviceId = "1.SD.1";
    request.showOk = true;
    bool okHidden = false, okShown = false;
    std::string body;
    const INT_PTR result = Run(request, {[&](COutPutDlg& d) {
                                             okHidden = !d.GetDlgItem(IDOK)->IsWindowVisible();
                                             char* report = static_cast<char*>(std::malloc(16));
                                             std::strcpy(report, "ip=<10.0.0.1>");
                                             d.SendMessage(COutPutDlg::kFetchDoneMessage, 0,
                                                           reinterpret_cast<LPARAM>(report));
                                             okShown =
                                                 d.GetDlgItem(IDOK)->IsWindowVisible() != FALSE;
                                             body = d.Page().Body();
                                             return true;
                                         },
                                         [&](COutPutDlg& d) {
                                             d.SendMessage(COutPutDlg::kFetchDoneMessage, 0, 0);
                                             return true;
                                         }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(request.operatorOk, 0);
    EXPECT_TRUE(okHidden);
    EXPECT_TRUE(okShown);
    EXPECT_NE(body.find("ip=&lt;10.0.0.1&gt;</br>"), std::string::npos) << body;
}

// The page's way to the device's settings, on the first page and after a report, closes the
// dialog as OK does and tells the opener to edit the device first.
TEST_F(OutPutDlgTest, DevSetLinkClosesAsOkAskingForTheDevicesSettings) {
    for (const int textId : {kTextOutputStart, kTextOutputReport})
        EXPECT_NE(host_.LoadText(textId).find("about:DevSet.html"), std::string::npos) << textId;
    CheckOutputRequest request;
    request.deviceId = "1.SD.1";
    request.showOk = true;
    EXPECT_EQ(Run(request, {Click("about:DevSet.html"), [](COutPutDlg&) { return false; }}), IDOK);
    EXPECT_EQ(request.operatorOk, 1);
    EXPECT_TRUE(request.openDeviceSettings);
    // OK alone asks for no settings.
    CheckOutputRequest plain;
    plain.deviceId = "1.SD.1";
    EXPECT_EQ(Run(plain, {[](COutPutDlg& d) {
                      d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                      return true;
                  }}),
              IDOK);
    EXPECT_EQ(plain.operatorOk, 1);
    EXPECT_FALSE(plain.openDeviceSettings);
}

// "GetPro.html" reads the properties again: the page starts over and the fetch's worker, on the
// stand-in task server, reports to this dialog. A function that fails reports its message,
// which stays text and keeps the dialog open; a fetch without a failure closes it by itself.
TEST_F(OutPutDlgTest, GetProLinkFetchesThePropertiesAgainAndTheFetchReportsHere) {
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> requests;
        INT_PTR result;
        const char* report;  // in the body after the fetch; null: the dialog closed itself
    } cases[] = {
        {"failed", {{"Nothing<x>.dll", "Missing"}}, IDCANCEL, "no such function</br>"},
        {"read", {{"SelfGet.dll", "GetBaseInfo"}}, IDOK, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CheckOutputRequest request;
        request.deviceId = "1.SD.1";
        request.requests = c.requests;
        const std::string start = host_.LoadText(kTextOutputStart);
        const std::string again = host_.LoadText(kTextOutputReport);
        std::string reset, body;
        std::vector<Step> steps{
            [&](COutPutDlg& d) {
                d.SendMessage(COutPutDlg::kLineMessage,
                              reinterpret_cast<WPARAM>(strcpy(new char[8], "earlier")), 0);
                return true;
            },
            Click("about:GetPro.html"),
            [&](COutPutDlg& d) {
                reset = d.Page().Body();
                return true;
            }};
        if (c.report != nullptr)
            steps.push_back([&](COutPutDlg& d) {
                if (d.Page().Body().find(c.report) == std::string::npos) return false;
                body = d.Page().Body();
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                return true;
            });
        else
            steps.push_back([](COutPutDlg&) { return false; });  // until the report closes it
        EXPECT_EQ(Run(request, std::move(steps)), c.result);
        EXPECT_EQ(request.operatorOk, 0);
        EXPECT_EQ(reset, start);
        if (c.report != nullptr) {
            EXPECT_EQ(body, start + c.report + again);
        }
    }
}

}  // namespace out_put_dlg_test
