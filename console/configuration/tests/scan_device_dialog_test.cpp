// The discovery by address range, subnet or seed on the headless screen over a stand-in data
// server (NNM\ScanConfig and Topo\maintopo), with the status query scripted: the stored
// addresses and settings shown, each discovery's refusals in their order (no address before any
// query, no answer, busy, no community), the record it fills (kind, addresses in host order,
// communities with or without the placeholder, group "1" without one), the addresses stored,
// and the request's outputs only after OK; opened by ScanRangeRequest; pictures in English and
// Chinese (<build>/artefacts/console/configuration/).
#include "console/configuration/scan_device_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/configuration/register.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/nnm_commands.h"
#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "platform/ip_address.h"
#include "standins/data_server.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/temp_folder.h"

namespace scan_device_dialog_test {

class RangeTextHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
    std::string GetServerAddress() override { return "127.0.0.1"; }
    std::string GetUserId() override { return "7"; }
    std::int64_t Now() override { return 1766000000; }
};

// What the scripted status query answers, and whom it was asked.
ScanServiceStatus g_status;
std::vector<std::string> g_asked;

ScanServiceStatus Query(const std::string& server, ScanQueryAreas areas) {
    EXPECT_EQ(areas, ScanQueryAreas::kTaskServer);
    g_asked.push_back(server);
    return g_status;
}

int NoServers(const char*, TSInfoList** out) {
    *out = nullptr;
    return 0;
}

std::string Area(const NnmWideCommand& record, std::size_t offset, std::size_t size) {
    const char* at = reinterpret_cast<const char*>(record.data()) + offset;
    return std::string(at, strnlen(at, size));
}
std::int32_t Int(const NnmWideCommand& record, std::size_t offset) {
    std::int32_t value = 0;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}
std::uint32_t Uint(const NnmWideCommand& record, std::size_t offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}
// The community area up to its first empty entry, each entry with its NUL.
std::string Communities(const NnmWideCommand& record) {
    const char* at = reinterpret_cast<const char*>(record.data()) + NnmWideCommand::kCommunities;
    std::string out;
    std::size_t used = 0;
    while (used < NnmWideCommand::kListSize && at[used] != '\0') {
        const std::size_t n = strnlen(at + used, NnmWideCommand::kListSize - used);
        out.append(at + used, n);
        out.push_back('\0');
        used += n + 1;
    }
    return out;
}

class ScanDeviceDialogTest : public SkinDialogFixture<::testing::Test> {
protected:
    ScanDeviceDialogTest() : SkinDialogFixture(800, 640, "artefacts/console/configuration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        SetDataHost(&host_);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        standins::DataServerOptions options;
        options.data_dir = folder_.File("data");
        std::string error;
        server_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(server_->Start(&error)) << error;
        SetServerPort(server_->port());
        SetTimeout(5);
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey("127.0.0.1", "NNM", "", key, 1), 1);
        CloseCTHandle(key);
        ASSERT_EQ(OpenKey("127.0.0.1", "NNM", "", key, 8), 1);
        for (std::string name : {"ScanConfig", "Topo"}) ASSERT_EQ(AppendSubKey(key, name), 1);
        CloseCTHandle(key);
        ASSERT_EQ(OpenKey("127.0.0.1", "NNM", "Topo", key, 8), 1);
        std::string name = "maintopo";
        ASSERT_EQ(AppendSubKey(key, name), 1);
        CloseCTHandle(key);
        g_status = ScanServiceStatus{true, 0};
        g_asked.clear();
        root_.SetId("");
        group_.SetId("1.SG.4");
        group_.SetName("Branch");
        group_.m_nType = TreeData::kKindGroup;
        group_.m_pParent = &root_;
        TreeData::AddChild(&group_, &root_);
    }
    void TearDown() override {
        ClearRequestRegistrations();
        DestroyKeyPoolRegistry();
        server_.reset();
        SkinDialogFixture::TearDown();
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        SetDataHost(nullptr);
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    std::string Text(int id) { return host_.LoadText(id); }
    static std::string Boxes(const std::function<void()>& run) {
        testing::internal::CaptureStderr();
        run();
        return testing::internal::GetCapturedStderr();
    }
    CMonitorComboEx::Source Groups() {
        CMonitorComboEx::Source source;
        source.root = [this] { return &root_; };
        source.findNode = [this](const std::string& id) -> TreeData* {
            return id == "1.SG.4" ? &group_ : nullptr;
        };
        source.findObject = [](const std::string&) -> CCommObj* { return nullptr; };
        source.iconKey = [](TreeData*) { return std::string("FOLDER_S_WHITE"); };
        return source;
    }
    void PutScanConfig(const std::string& name, const std::string& value) {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey("127.0.0.1", "NNM", "ScanConfig", key, 8), 1);
        EXPECT_TRUE(PutKeyPropertyString(name, value, key));
        CloseCTHandle(key);
    }
    std::string ScanConfigText(const std::string& name) {
        void* key = reinterpret_cast<void*>(-1);
        std::string value = "<none>";
        if (OpenKey("127.0.0.1", "NNM", "ScanConfig", key, 8) == 1)
            ReadKeyPropertyString(name, key, value);
        CloseCTHandle(key);
        return value;
    }
    using Step = std::function<void(CScanDeviceDialog&)>;
    INT_PTR Run(Step step) {
        return RunDialogScriptWith<CScanDeviceDialog>(
            {[&](CScanDeviceDialog& d) {
                step(d);
                if (d.m_hWnd != nullptr && ::IsWindow(d.m_hWnd) && d.PreparedKind() < 0)
                    d.EndDialog(IDCANCEL);
            }},
            [&](CWnd& owner) {
                CScanDeviceDialog dialog(request_, Groups());
                dialog.m_pParentWnd = &owner;
                dialog.m_pSource = &NoServers;
                dialog.m_pQuery = &Query;
                return dialog.DoModal();
            });
    }
    static void SetAddress(CScanDeviceDialog& d, int id, DWORD address) {
        ::SendMessage(::GetDlgItem(d.m_hWnd, id), IPM_SETADDRESS, 0, static_cast<LPARAM>(address));
    }
    static DWORD AddressIn(CScanDeviceDialog& d, int id) {
        DWORD address = 0;
        ::SendMessage(::GetDlgItem(d.m_hWnd, id), IPM_GETADDRESS, 0,
                      reinterpret_cast<LPARAM>(&address));
        return address;
    }
    static void Click(CScanDeviceDialog& d, int id) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }

    tarvex_test::TempFolder folder_{"tarvex-scan-range"};
    RangeTextHost host_;
    std::unique_ptr<standins::DataServer> server_;
    ScanRangeRequest request_;
    TreeData root_, group_;
};

TEST_F(ScanDeviceDialogTest, StoredAddressesAndSettingsAreShownStrictly) {
    SetMainTopoProperty("127.0.0.1", "startIP", "10.1.2.3");
    SetMainTopoProperty("127.0.0.1", "endIP", "10.1.2.300");  // not an address: left out
    SetMainTopoProperty("127.0.0.1", "subAddress", "192.168.0.0");
    SetMainTopoProperty("127.0.0.1", "subMask", "255.255.240.0");
    SetMainTopoProperty("127.0.0.1", "searchSeedIP", " 10.0.0.1");
    PutScanConfig("ScanThreadNum", "300");
    PutScanConfig("_comm1", "second");
    DWORD start = 0, end = 1, subnet = 0, seed = 1;
    std::string mask, community;
    Run([&](CScanDeviceDialog& d) {
        start = AddressIn(d, CScanDeviceDialog::kStartAddress);
        end = AddressIn(d, CScanDeviceDialog::kEndAddress);
        subnet = AddressIn(d, CScanDeviceDialog::kSubnetAddress);
        seed = AddressIn(d, CScanDeviceDialog::kSeedAddress);
        mask = d.m_cbMasks.GetText().GetString();
        CString text;
        d.m_edCommunity.GetWindowText(text);
        community = text.GetString();
        EXPECT_EQ(d.m_cbMasks.GetCount(), 16);
        EXPECT_EQ(d.Settings().communities, std::vector<std::string>{"second"});
    });
    EXPECT_EQ(start, MAKEIPADDRESS(10, 1, 2, 3));
    EXPECT_EQ(end, 0u);
    EXPECT_EQ(subnet, MAKEIPADDRESS(192, 168, 0, 0));
    EXPECT_EQ(seed, 0u);
    EXPECT_EQ(mask, "255.255.240.0");
    EXPECT_EQ(community, Text(CScanDeviceDialog::kTextPlaceholder)) << "no community stored";
    EXPECT_EQ(request_.taskServer, "") << "cancelled: nothing handed out";
}

// Each discovery: its refusals in order, and no query before an address is there.
TEST_F(ScanDeviceDialogTest, RefusalsComeInTheirOrder) {
    PutScanConfig("_comm", "public");
    const struct {
        int button;
        DWORD address;  // into the button's own field(s)
        ScanServiceStatus status;
        int text;
        std::size_t queries;
    } cases[] = {
        {CScanDeviceDialog::kRangeButton, 0, {true, 0}, CScanDeviceDialog::kTextNoAddress, 0},
        {CScanDeviceDialog::kSeedButton, 0, {true, 0}, CScanDeviceDialog::kTextNoAddress, 0},
        // The subnet asks first.
        {CScanDeviceDialog::kSubnetButton, 0, {true, 0}, CScanDeviceDialog::kTextNoAddress, 1},
        {CScanDeviceDialog::kRangeButton,
         0x0A000001,
         {false, 0},
         CScanDeviceDialog::kTextNoAnswer,
         1},
        {CScanDeviceDialog::kSeedButton, 0x0A000001, {true, 2}, CScanDeviceDialog::kTextBusy, 1},
        {CScanDeviceDialog::kSubnetButton, 0x0A000000, {true, 1}, CScanDeviceDialog::kTextBusy, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + " " + std::to_string(c.text));
        g_status = c.status;
        g_asked.clear();
        int kind = 0;
        const std::string boxes = Boxes([&] {
            Run([&](CScanDeviceDialog& d) {
                for (int id : {CScanDeviceDialog::kStartAddress, CScanDeviceDialog::kEndAddress,
                               CScanDeviceDialog::kSubnetAddress, CScanDeviceDialog::kSeedAddress})
                    SetAddress(d, id, c.address);
                Click(d, c.button);
                kind = d.PreparedKind();
            });
        });
        EXPECT_NE(boxes.find(Text(c.text)), std::string::npos) << boxes;
        EXPECT_EQ(g_asked.size(), c.queries);
        EXPECT_EQ(kind, CScanDeviceDialog::kNoKind);
        EXPECT_EQ(request_.taskServer, "");
    }
}

TEST_F(ScanDeviceDialogTest, ARangeFillsTheRecordStoresItsAddressesAndClosesOnOk) {
    PutScanConfig("_comm1", "two");
    PutScanConfig("_comm2", "three");
    std::string boxes;
    INT_PTR result = 0;
    boxes = Boxes([&] {
        result = Run([&](CScanDeviceDialog& d) {
            SetAddress(d, CScanDeviceDialog::kStartAddress, MAKEIPADDRESS(10, 0, 0, 1));
            SetAddress(d, CScanDeviceDialog::kEndAddress, MAKEIPADDRESS(10, 0, 0, 254));
            d.m_edCommunity.SetWindowText("one");
            d.m_cbGroup.m_pCurrentNode = nullptr;
            Click(d, CScanDeviceDialog::kRangeButton);
        });
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_NE(boxes.find(Text(CScanDeviceDialog::kTextStart)), std::string::npos) << boxes;
    EXPECT_EQ(g_asked, std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(request_.taskServer, "127.0.0.1");
    const NnmWideCommand& record = request_.record;
    EXPECT_EQ(Int(record, NnmWideCommand::kKind), 0);
    EXPECT_EQ(Uint(record, NnmWideCommand::kFirstAddress), 0x0A000001u) << "host order";
    EXPECT_EQ(Uint(record, NnmWideCommand::kLastAddress), 0x0A0000FEu);
    EXPECT_EQ(Communities(record), std::string("one\0two\0three\0", 14));
    EXPECT_EQ(Area(record, NnmWideCommand::kNodeId, 1024), "1") << "no group chosen";
    EXPECT_EQ(Area(record, NnmWideCommand::kThreads, 2048), "devthread=800");
    EXPECT_EQ(Area(record, NnmWideCommand::kReplyQueue, 1024).rfind("7_SearchDeviceMq_", 0), 0u);
    EXPECT_EQ(GetMainTopoText("127.0.0.1", "startIP"), "10.0.0.1");
    EXPECT_EQ(GetMainTopoText("127.0.0.1", "endIP"), "10.0.0.254");
    EXPECT_EQ(ScanConfigText("_comm"), "one") << "a typed community is kept";
}

TEST_F(ScanDeviceDialogTest, SubnetAndSeedTakeTheirTextsTheGroupAndThePlaceholderIsNoCommunity) {
    PutScanConfig("_comm1", "two");
    // Subnet of a chosen group, the main community left at the placeholder.
    Boxes([&] {
        Run([&](CScanDeviceDialog& d) {
            SetAddress(d, CScanDeviceDialog::kSubnetAddress, MAKEIPADDRESS(192, 168, 4, 0));
            d.m_cbMasks.SetCurSel(10);  // 255.255.255.192
            d.m_cbGroup.m_pCurrentNode = &group_;
            Click(d, CScanDeviceDialog::kSubnetButton);
        });
    });
    EXPECT_EQ(Int(request_.record, NnmWideCommand::kKind), 1);
    EXPECT_EQ(Area(request_.record, NnmWideCommand::kSubnet, 1024), "192.168.4.0");
    EXPECT_EQ(Area(request_.record, NnmWideCommand::kMask, 1024), "255.255.255.192");
    EXPECT_EQ(Communities(request_.record), std::string("two\0", 4));
    EXPECT_EQ(Area(request_.record, NnmWideCommand::kNodeId, 1024), "1.SG.4");
    EXPECT_EQ(GetMainTopoText("127.0.0.1", "subMask"), "255.255.255.192");
    EXPECT_EQ(ScanConfigText("_comm"), "<none>") << "the placeholder is never stored";
    // No mask: told, and the subnet goes on without one.
    request_ = ScanRangeRequest();
    std::string boxes = Boxes([&] {
        Run([&](CScanDeviceDialog& d) {
            SetAddress(d, CScanDeviceDialog::kSubnetAddress, MAKEIPADDRESS(192, 168, 4, 0));
            d.m_cbMasks.SetCurSel(-1);
            Click(d, CScanDeviceDialog::kSubnetButton);
        });
    });
    EXPECT_NE(boxes.find(Text(CScanDeviceDialog::kTextNoMask)), std::string::npos) << boxes;
    EXPECT_EQ(Area(request_.record, NnmWideCommand::kMask, 1024), "");
    EXPECT_EQ(request_.taskServer, "127.0.0.1");
    // A seed.
    request_ = ScanRangeRequest();
    Boxes([&] {
        Run([&](CScanDeviceDialog& d) {
            SetAddress(d, CScanDeviceDialog::kSeedAddress, MAKEIPADDRESS(10, 9, 8, 7));
            Click(d, CScanDeviceDialog::kSeedButton);
        });
    });
    EXPECT_EQ(Int(request_.record, NnmWideCommand::kKind), 2);
    EXPECT_EQ(Area(request_.record, NnmWideCommand::kSubnet, 1024), "10.9.8.7");
    EXPECT_EQ(GetMainTopoText("127.0.0.1", "searchSeedIP"), "10.9.8.7");
}

TEST_F(ScanDeviceDialogTest, NoCommunityOrTooLongAListIsRefusedAndEnterNeedsADiscovery) {
    int focused = 0;
    int kindAfterEnter = 0;
    std::string boxes = Boxes([&] {
        Run([&](CScanDeviceDialog& d) {
            d.SendMessage(WM_COMMAND, IDOK, 0);  // Enter before any discovery: stays open
            kindAfterEnter = d.PreparedKind();
            SetAddress(d, CScanDeviceDialog::kSeedAddress, MAKEIPADDRESS(10, 9, 8, 7));
            Click(d, CScanDeviceDialog::kSeedButton);
            CWnd* focus = CWnd::GetFocus();
            focused = focus != nullptr ? focus->GetDlgCtrlID() : 0;
        });
    });
    EXPECT_EQ(kindAfterEnter, CScanDeviceDialog::kNoKind);
    EXPECT_NE(boxes.find(Text(kTextNoCommunity)), std::string::npos) << boxes;
    EXPECT_EQ(focused, CScanDeviceDialog::kCommunityEdit);
    EXPECT_EQ(request_.taskServer, "");
    // Stored communities that no longer fit with the typed one: refused, nothing handed out.
    PutScanConfig("_comm1", std::string(1500, 'a'));
    PutScanConfig("_comm2", std::string(500, 'b'));
    boxes = Boxes([&] {
        Run([&](CScanDeviceDialog& d) {
            SetAddress(d, CScanDeviceDialog::kSeedAddress, MAKEIPADDRESS(10, 9, 8, 7));
            d.m_edCommunity.SetWindowText(std::string(60, 'c').c_str());
            Click(d, CScanDeviceDialog::kSeedButton);
        });
    });
    EXPECT_NE(boxes.find(Text(kTextCommunitiesTooLong)), std::string::npos) << boxes;
    EXPECT_EQ(request_.taskServer, "");
}

TEST_F(ScanDeviceDialogTest, OpenedByItsRequestWithPictures) {
    ClearRequestRegistrations();
    RegisterConfiguration();
    EXPECT_TRUE(HasDialog<ScanRangeRequest>());
    SetMainTopoProperty("127.0.0.1", "startIP", "10.0.0.1");
    SetMainTopoProperty("127.0.0.1", "endIP", "10.0.0.254");
    for (const auto& [locale, tag] : {std::pair<LCID, const char*>{1033, "en"}, {2052, "zh"}}) {
        UseLanguage(locale);
        ScanRangeRequest request;
        const INT_PTR result = RunDialogScriptWith<CScanDeviceDialog>(
            {[&](CScanDeviceDialog& d) {
                // The placeholder clears when the edit is entered.
                d.m_edCommunity.SetFocus();
                CString text;
                d.m_edCommunity.GetWindowText(text);
                EXPECT_EQ(std::string(text.GetString()), "");
                Shot(std::string("scan-range-") + tag);
                d.EndDialog(IDCANCEL);
            }},
            [&](CWnd& owner) { return RunDialog(owner.m_hWnd, request); });
        EXPECT_EQ(result, IDCANCEL);
    }
}

}  // namespace scan_device_dialog_test
