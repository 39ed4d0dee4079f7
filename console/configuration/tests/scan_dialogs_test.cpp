// The discovery dialogs on the headless screen: the method dialog's kept choices shown and
// written and the console's server offered when no task server is listed, the statistics by
// kind, and the advanced settings' refusals; pictures in English and Chinese
// (<build>/artefacts/console/configuration/).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/configuration/register.h"
#include "console/configuration/scan_adv_dialog.h"
#include "console/configuration/scan_select_dlg.h"
#include "console/configuration/scan_stat_dialog.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "hubclient/hubclient.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/temp_folder.h"

namespace scan_dialogs_test {

class ScanTextHost : public CDataHost {
public:
    CResourceIni texts;
    std::string server = "10.0.0.1";
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
    std::string GetServerAddress() override { return server; }
};

// The task servers Hubclient lists, and what the status query was asked and answers.
std::vector<std::pair<std::string, std::string>> g_servers;
std::vector<std::string> g_asked;
ScanServiceStatus g_status;

int ListServers(const char*, TSInfoList** out) {
    TSInfoList* head = nullptr;
    for (auto it = g_servers.rbegin(); it != g_servers.rend(); ++it) {
        auto* record = new TSInfoList;
        record->name = it->first;
        record->address = it->second;
        record->next = head;
        head = record;
    }
    *out = head;
    return 0;
}

ScanServiceStatus Query(const std::string& server, ScanQueryAreas areas) {
    EXPECT_EQ(areas, ScanQueryAreas::kPreset);
    g_asked.push_back(server);
    return g_status;
}

class ScanDialogsTest : public SkinDialogFixture<::testing::Test> {
protected:
    ScanDialogsTest() : SkinDialogFixture(640, 440, "artefacts/console/configuration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        SetDataHost(&host_);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        g_servers.clear();
        g_asked.clear();
        g_status = ScanServiceStatus();
    }
    void TearDown() override {
        ClearRequestRegistrations();
        SkinDialogFixture::TearDown();
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        SetDataHost(nullptr);
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // Runs the method dialog with `step`, which ends it or leaves it to be cancelled.
    INT_PTR RunSelect(const std::function<void(CScanSelectDlg&)>& step) {
        return RunDialogScriptWith<CScanSelectDlg>({[&](CScanSelectDlg& dialog) {
                                                       step(dialog);
                                                       if (request_.taskServer.empty())
                                                           dialog.EndDialog(IDCANCEL);
                                                   }},
                                                   [&](CWnd& owner) {
                                                       CScanSelectDlg dialog(request_);
                                                       dialog.m_pParentWnd = &owner;
                                                       dialog.m_pSource = &ListServers;
                                                       dialog.m_pQuery = &Query;
                                                       dialog.m_strConfigFile =
                                                           folder_.File("config.ini");
                                                       return dialog.DoModal();
                                                   });
    }
    static std::string Boxes(const std::function<void()>& run) {
        testing::internal::CaptureStderr();
        run();
        return testing::internal::GetCapturedStderr();
    }
    std::string Text(int id) { return host_.LoadText(id); }

    tarvex_test::TempFolder folder_{"tarvex-scan-dialogs"};
    ScanTextHost host_;
    ScanMethodRequest request_;
};

TEST_F(ScanDialogsTest, WithoutKeptChoicesTheDefaultsShowAndOkKeepsWhatWasTicked) {
    g_status = {true, 0};
    std::vector<int> ticked;
    RunSelect([&](CScanSelectDlg& dialog) {
        for (int id :
             {CScanSelectDlg::kLineOff, CScanSelectDlg::kLineOn, CScanSelectDlg::kComm,
              CScanSelectDlg::kCdp, CScanSelectDlg::kNdp, CScanSelectDlg::kArp,
              CScanSelectDlg::kRouter, CScanSelectDlg::kCalHub, CScanSelectDlg::kSpoofPing})
            ticked.push_back(static_cast<int>(::IsDlgButtonChecked(dialog.m_hWnd, id)));
        Shot("scan_select_en");
        ::CheckDlgButton(dialog.m_hWnd, CScanSelectDlg::kArp, BST_CHECKED);
        ::CheckDlgButton(dialog.m_hWnd, CScanSelectDlg::kComm, BST_UNCHECKED);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(ticked, (std::vector<int>{0, 1, 1, 1, 1, 0, 1, 0, 1}));
    ASSERT_EQ(request_.taskServer, "10.0.0.1");  // no task server listed: the console's
    EXPECT_EQ(request_.methods.mgline, 1);
    EXPECT_TRUE(request_.methods.arp);
    EXPECT_FALSE(request_.methods.comm);
    const ScanMethods kept = ScanMethods::Read(folder_.File("config.ini"));
    EXPECT_TRUE(kept.arp);
    EXPECT_FALSE(kept.comm);
}

TEST_F(ScanDialogsTest, StatisticsShowTheirKindAndCountsByRequest) {
    RegisterConfiguration();
    struct Case {
        int kind;
        bool record;
        int title;
        const char* found;
    } cases[] = {{1, true, 34441, "12"}, {2, true, 34808, "12"}, {5, false, 34441, ""}};
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        for (const Case& c : cases) {
            ScanStatRequest request;
            request.kind = c.kind;
            if (c.record) {
                request.statistics.emplace();
                request.statistics->m_nFirst = 3;
                request.statistics->m_nSecond = 12;
            }
            std::string title, found, added;
            RunDialogScriptWith<CScanStatDialog>(
                {[&](CScanStatDialog& dialog) {
                    CString text;
                    dialog.GetDlgItemText(CScanStatDialog::kTitle, text);
                    title = text.GetString();
                    dialog.GetDlgItemText(CScanStatDialog::kSecondCount, text);
                    found = text.GetString();
                    dialog.GetDlgItemText(CScanStatDialog::kFirstCount, text);
                    added = text.GetString();
                    if (c.kind == 2) Shot(locale == 1033 ? "scan_stat_en" : "scan_stat_zh");
                    dialog.EndDialog(IDOK);
                }},
                [&](CWnd& owner) { return RunDialog(owner.m_hWnd, request); });
            EXPECT_EQ(title, Text(c.title));
            EXPECT_EQ(found, c.found);
            EXPECT_EQ(added, c.record ? "3" : "");
        }
    }
    UseLanguage(2052);
    RunSelect([&](CScanSelectDlg& dialog) {
        Shot("scan_select_zh");
        dialog.EndDialog(IDCANCEL);
    });
}

TEST_F(ScanDialogsTest, AdvancedSettingsRefuseEmptyAndOverlongCommunitiesAndBadThreadCounts) {
    ScanSettings settings;
    settings.communities = {"one", "two", "three"};
    settings.threads = 200;
    std::vector<std::string> boxes;
    std::vector<std::string> rows;
    int selected = -2;
    RunDialogScriptWith<CScanAdvDialog>(
        {[&](CScanAdvDialog& dialog) {
            auto press = [&](int id) {
                boxes.push_back(
                    Boxes([&] { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }));
            };
            press(CScanAdvDialog::kAdd);  // empty edit
            dialog.SetDlgItemText(CScanAdvDialog::kEdit, std::string(2030, 'x').c_str());
            press(CScanAdvDialog::kAdd);  // would not fit with the main community and the rest
            dialog.SetDlgItemText(CScanAdvDialog::kEdit, "four");
            press(CScanAdvDialog::kAdd);
            dialog.m_list.SetCurSel(1);
            press(CScanAdvDialog::kRemoveToo);
            selected = dialog.m_list.GetCurSel();
            for (int i = 0; i < dialog.m_list.GetCount(); ++i) {
                rows.push_back(dialog.m_list.GetText(i));
            }
            dialog.SetDlgItemText(CScanAdvDialog::kThreads, "99");
            boxes.push_back(Boxes([&] { dialog.SendMessage(WM_COMMAND, IDOK, 0); }));
            Shot(GetThreadLocale() == 1033 ? "scan_adv_en" : "scan_adv_zh");
            dialog.EndDialog(IDCANCEL);
        }},
        [&](CWnd& owner) {
            CScanAdvDialog dialog(settings, "public", "");
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_NE(boxes[0].find(Text(CScanAdvDialog::kTextEmpty)), std::string::npos);
    EXPECT_NE(boxes[1].find(Text(CScanAdvDialog::kTextTooLong)), std::string::npos);
    EXPECT_EQ(boxes[2], "");
    EXPECT_EQ(boxes[3], "");
    EXPECT_NE(boxes[4].find(Text(CScanAdvDialog::kTextThreads)), std::string::npos);
    EXPECT_EQ(rows, (std::vector<std::string>{"one", "three", "four"}));
    EXPECT_EQ(selected, 1);
    // Cancelled: the caller's settings are as they were.
    EXPECT_EQ(settings.communities, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(settings.threads, 200);
}

}  // namespace scan_dialogs_test
