// The batch task-server dialog on the headless screen: a tree of groups and devices, the
// servers chosen (two joined by ";", "Auto" as empty), the load box, the devices in reverse
// visiting order, objects changed and notices sent only when accepted, the dialog closed with
// the outcome told; pictures in English and Chinese (<build>/artefacts/console/configuration/).
#include "console/configuration/modify_ts_dlg.h"

#include <gtest/gtest.h>

#include "batch_dialog_fixture.h"
#include "console/configuration/register.h"
#include "console/frame/command_dialogs.h"
#include "hubclient/hubclient.h"

namespace modify_ts_dlg_test {

using batch_dialog_fixture::BatchDialogFixture;

int TwoTaskServers(const char*, TSInfoList** out) {
    auto* second = new TSInfoList{"TS2", "Task server 2", "10.0.0.12", nullptr};
    *out = new TSInfoList{"TS1", "Task server 1", "10.0.0.11", second};
    return 0;
}

class ModifyTsDlgTest : public BatchDialogFixture {
protected:
    INT_PTR Run(std::vector<std::function<void(CModifyTsDlg&)>> steps) {
        return RunDialogScriptWith<CModifyTsDlg>(std::move(steps), [&](CWnd& owner) {
            BatchDialogSource source = Source();
            source.taskServers = &TwoTaskServers;
            CModifyTsDlg dialog(source);
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
};

TEST_F(ModifyTsDlgTest, ShowsGroupsAndDevicesTheUserMayOperate) {
    std::vector<std::string> tree;
    Run({[&](CModifyTsDlg& d) {
        tree = Lines(d.m_tree);
        d.EndDialog(IDCANCEL);
    }});
    EXPECT_EQ(tree,
              (std::vector<std::string>{"[ ]Network", "  [ ]Head office", "    [ ]Core",
                                        "      [ ]Router A", "      [ ]Switch B", "    [ ]Server C",
                                        "  [ ]Branch", "    [ ]Branch router"}));
}

TEST_F(ModifyTsDlgTest, OkSendsTheServersAndTheDevicesLastFirst) {
    const struct {
        const char* what;
        const char* servers;  // chosen in the chooser; null: left at "Auto"
        bool load;
        std::set<std::string> ticked;
        bool connected;
        int reply;
        std::string sentServers;
        std::list<std::string> ids;
        bool changed;
        int text;
    } cases[] = {
        {"two servers, accepted",
         "TS1;TS2",
         true,
         {"1.SD.1", "2.SD.1"},
         true,
         1,
         "TS1;TS2",
         {"2.SD.1", "1.SD.1"},
         true,
         34330},
        {"auto, accepted", nullptr, false, {"1.SD.2"}, true, 1, "", {"1.SD.2"}, true, 34330},
        {"a ticked group gives its devices, not itself",
         "TS1",
         false,
         {"2"},
         true,
         1,
         "TS1",
         {"2.SD.1"},
         true,
         34330},
        {"nothing ticked", "TS1", false, {}, true, 1, "TS1", {}, false, 34330},
        {"refused", "TS2", false, {"1.SD.1"}, true, 501, "TS2", {"1.SD.1"}, false, 34366},
        {"no connection", "TS2", false, {"1.SD.1"}, false, 0, "TS2", {"1.SD.1"}, false, 34366},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* id : {"1.SD.1", "1.SD.2", "2.SD.1"})
            objects_.at(id)->SetProp("main", "zq_fixtsserver", false, PropertyValue("old"));
        connected_ = c.connected;
        replies_ = {c.reply};
        sends_.clear();
        pushes_.clear();
        std::string boxes;
        const INT_PTR result = Run({[&](CModifyTsDlg& d) {
            if (c.servers != nullptr) d.m_cbServer.SelectByList(c.servers);
            d.m_btnLoad.SetCheck(c.load ? BST_CHECKED : BST_UNCHECKED, FALSE);
            Tick(d.m_tree, c.ticked);
            boxes = Boxes([&] { d.SendMessage(WM_COMMAND, IDOK, 0); });
        }});
        EXPECT_EQ(result, IDOK);
        const std::list<std::string>& ids = c.ids;
        if (c.connected) {
            ASSERT_EQ(sends_.size(), 1u);
            const auto bytes = CModifyTsDlg::MakeRecord(c.load, c.sentServers, ids).Build(18);
            EXPECT_EQ(sends_[0].payload, std::string(bytes.begin(), bytes.end()));
        }
        EXPECT_NE(boxes.find(Text(c.text)), std::string::npos) << boxes;
        for (const std::string& id : ids)
            EXPECT_EQ(Prop(id, "zq_fixtsserver"), c.changed ? c.sentServers : "old") << id;
        if (c.changed && !ids.empty()) {
            ASSERT_FALSE(pushes_.empty());
            EXPECT_EQ(pushes_[0].label, "ENTITY:UPDATE");
            EXPECT_EQ(pushes_[0].queue, "VEVID-ConfigTrack_" + ids.front().substr(0, 1));
        } else {
            EXPECT_TRUE(pushes_.empty());
        }
    }
}

TEST_F(ModifyTsDlgTest, PicturedInEnglishAndChinese) {
    for (auto [locale, shot] :
         {std::pair<LCID, const char*>{1033, "modify-ts-en"}, {2052, "modify-ts-zh"}}) {
        UseLanguage(locale);
        Run({[&, shot = shot](CModifyTsDlg& d) {
            d.m_cbServer.SelectByList("TS1;TS2");
            d.m_btnLoad.SetCheck(BST_CHECKED, FALSE);
            Tick(d.m_tree, {"1.SD.1"});
            d.Invalidate();
            Shot(shot);
            d.EndDialog(IDCANCEL);
        }});
    }
}

TEST_F(ModifyTsDlgTest, OpensByTheMainWindowsCommand) {
    RegisterConfiguration();
    EXPECT_TRUE(HasCommandDialog(CModifyTsDlg::kCommand));
}

}  // namespace modify_ts_dlg_test
