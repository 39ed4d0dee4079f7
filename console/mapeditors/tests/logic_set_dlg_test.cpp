// The Visio link dialog of the logic map editor on the headless screen: the drawings of the
// collection under the root, the one linked so far marked and chosen, a click choosing another
// or the root, and its pictures in English and Chinese (<build>/artefacts/console/mapeditors/).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "console/mapeditors/logic_set_dlg.h"
#include "console/maps/visio_collection.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace logic_set_dlg_test {

class VisioTextHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

using Step = std::function<void(CLogicSetDlg&)>;

class LogicSetDlgTest : public SkinDialogFixture<::testing::Test> {
protected:
    LogicSetDlgTest() : SkinDialogFixture(1280, 800, "artefacts/console/mapeditors") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        SetDataHost(&host_);
        UseLanguage(1033);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        for (const char* name : {"core.vsd", "floor1.vsd", "wan.vsd"}) {
            auto topo = std::make_unique<CVisioTopo>();
            topo->m_strName = name;
            topo->m_strLabel = CVisioTopo::LabelFromName(name);
            collection_.Add(std::move(topo));
        }
    }
    void TearDown() override {
        SkinDialogFixture::TearDown();
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        SetDataHost(nullptr);
        SetThreadLocale(1033);
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    INT_PTR Run(CLogicSetDlg& dialog, std::vector<Step> steps) {
        for (auto& step : steps)
            step = [step = std::move(step)](CLogicSetDlg& d) {
                step(d);
                if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
            };
        return RunDialogScriptWith<CLogicSetDlg>(std::move(steps), [&dialog](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // A click on the item with that text.
    Step ClickItem(const std::string& text) {
        return [this, text](CLogicSetDlg& d) {
            CDSTreeCtrl::Node* item = Find(d.m_tree, text);
            ASSERT_NE(item, nullptr) << text;
            RECT r{};
            ASSERT_TRUE(d.m_tree.LookupItemRect(item, &r));
            const POINT origin = d.m_tree.GetOrigin();
            POINT at{(r.left + r.right) / 2 - origin.x, (r.top + r.bottom) / 2 - origin.y};
            ::ClientToScreen(d.m_tree.m_hWnd, &at);
            display_->Click(at.x, at.y);
        };
    }
    static CDSTreeCtrl::Node* Find(CDSTreeCtrl& tree, const std::string& text) {
        std::vector<CDSTreeCtrl::Node*> pending{tree.GetRootItem()};
        while (!pending.empty()) {
            CDSTreeCtrl::Node* item = pending.back();
            pending.pop_back();
            if (item == nullptr) continue;
            if (text == item->szText) return item;
            pending.push_back(item->pNext);
            pending.push_back(item->pChild);
        }
        return nullptr;
    }
    // The shown items below the root, "*" before a marked one.
    static std::vector<std::string> Items(CDSTreeCtrl& tree) {
        std::vector<std::string> out;
        CDSTreeCtrl::Node* root = tree.GetRootItem();
        if (root == nullptr) return out;
        for (CDSTreeCtrl::Node* item = root->pChild; item != nullptr; item = item->pNext)
            out.push_back(std::string((item->dwState & CLogicSetDlg::kMarked) ? "*" : "") +
                          item->szText);
        return out;
    }

    VisioTextHost host_;
    CVisioCollection collection_;
};

TEST_F(LogicSetDlgTest, TheLinkedDrawingIsMarkedAndAClickChoosesAnother) {
    const struct {
        const char* name;
        std::string linked;
        std::vector<std::string> clicks;
        std::vector<std::string> shown;  // before the clicks
        const char* chosen;              // null: none
        std::vector<std::string> after;
    } cases[] = {
        {"linked, OK at once",
         "floor1.vsd",
         {},
         {"core", "*floor1", "wan"},
         "floor1.vsd",
         {"core", "*floor1", "wan"}},
        {"another chosen",
         "floor1.vsd",
         {"wan"},
         {"core", "*floor1", "wan"},
         "wan.vsd",
         {"core", "floor1", "*wan"}},
        {"nothing linked, nothing chosen",
         "",
         {},
         {"core", "floor1", "wan"},
         nullptr,
         {"core", "floor1", "wan"}},
        {"a link that is gone",
         "old.vsd",
         {"core"},
         {"core", "floor1", "wan"},
         "core.vsd",
         {"*core", "floor1", "wan"}},
        {"the root chosen",
         "core.vsd",
         {"Visio views"},
         {"*core", "floor1", "wan"},
         nullptr,
         {"core", "floor1", "wan"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLogicSetDlg dialog;
        dialog.m_pCollection = &collection_;
        dialog.m_strLinked = c.linked;
        std::vector<std::string> shown, after;
        std::string rootText;
        std::vector<Step> steps{[&](CLogicSetDlg& d) {
            shown = Items(d.m_tree);
            rootText = d.m_tree.GetRootItem()->szText;
            EXPECT_TRUE(d.m_tree.GetRootItem()->dwState & DSTIS_EXPANDED);
            // The marked drawing is drawn in the marked font, in an opaque colour.
            if (d.m_pMarked != nullptr) {
                EXPECT_TRUE(d.m_pMarked->bMarked);
                EXPECT_EQ(d.m_pMarked->crMarked >> 24, 0xFFu);
                EXPECT_EQ(d.m_tree.GetSelectedItem(), d.m_pMarked);
            }
        }};
        for (const std::string& click : c.clicks)
            steps.push_back(ClickItem(click == "Visio views" ? host_.LoadText(33256) : click));
        steps.push_back([&](CLogicSetDlg& d) {
            after = Items(d.m_tree);
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(Run(dialog, steps), IDOK);
        EXPECT_EQ(rootText, host_.LoadText(33256));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(after, c.after);
        if (c.chosen == nullptr)
            EXPECT_EQ(dialog.m_pChosen, nullptr);
        else {
            ASSERT_NE(dialog.m_pChosen, nullptr);
            EXPECT_EQ(dialog.m_pChosen->m_strName, c.chosen);
        }
    }
}

TEST_F(LogicSetDlgTest, EmptyCollectionShowsTheRootAlone) {
    CVisioCollection none;
    CLogicSetDlg dialog;
    dialog.m_pCollection = &none;
    dialog.m_strLinked = "core.vsd";
    std::vector<std::string> shown{"unread"};
    EXPECT_EQ(Run(dialog, {[&](CLogicSetDlg& d) { shown = Items(d.m_tree); },
                           [](CLogicSetDlg& d) { d.SendMessage(WM_COMMAND, IDOK, 0); }}),
              IDOK);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(dialog.m_pChosen, nullptr);
}

TEST_F(LogicSetDlgTest, PicturesInEnglishAndChinese) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        CLogicSetDlg dialog;
        dialog.m_pCollection = &collection_;
        dialog.m_strLinked = "floor1.vsd";
        Run(dialog, {[this, locale](CLogicSetDlg&) {
                         Shot(locale == 1033 ? "logic_visio_link_en" : "logic_visio_link_zh");
                     },
                     [](CLogicSetDlg& d) { ::EndDialog(d.m_hWnd, IDCANCEL); }});
    }
}

}  // namespace logic_set_dlg_test
