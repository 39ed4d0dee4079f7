// Ordering a list of objects: moves at both ends and in the middle as a table, and the dialog
// run by request on the headless screen with scripted clicks (OK writes the order back, Cancel
// leaves the request), pictured in English and Chinese (<build>/artefacts/console/configuration/).
#include "console/configuration/obj_list_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/configuration/register.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace obj_list_dlg_test {

// Makes entries whose value differs from their text: "Core" gets the value "1.SG.Core".
std::vector<PropertyValue> Entries(const std::vector<std::string>& names) {
    std::vector<PropertyValue> entries;
    for (const std::string& name : names) {
        PropertyValue entry;
        entry.m_strText = name;
        entry.m_strValue = "1.SG." + name;
        entries.push_back(entry);
    }
    return entries;
}

// Takes the texts alone, so the order checks compare what the list shows and not the values behind
// it.
std::vector<std::string> Names(const std::vector<PropertyValue>& entries) {
    std::vector<std::string> names;
    for (const PropertyValue& entry : entries) names.push_back(entry.m_strText);
    return names;
}

// MoveEntry returns the entry's new row, or -1 with the order untouched. Moving row 1 by -1 turns
// a, b, c into b, a, c and returns 0. The row itself must lie in the list, not just its target:
// row -1 with step +1 would land on 0, and row 3 with step -1 on 2, yet both are refused.
TEST(ObjListMoveTest, MovesOnePlaceUnlessAtTheEnd) {
    const struct {
        int count;
        int row;
        int step;
        int result;
        std::vector<std::string> order;
    } cases[] = {
        {3, 1, -1, 0, {"b", "a", "c"}},
        {3, 1, +1, 2, {"a", "c", "b"}},
        {3, 0, -1, -1, {"a", "b", "c"}},
        {3, 2, +1, -1, {"a", "b", "c"}},
        {1, 0, -1, -1, {"a"}},
        {1, 0, +1, -1, {"a"}},
        {3, -1, +1, -1, {"a", "b", "c"}},
        {3, 3, -1, -1, {"a", "b", "c"}},
        {0, 0, +1, -1, {}},
    };
    const std::vector<std::string> all{"a", "b", "c"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " rows, row " + std::to_string(c.row));
        // Uses the first `count` names, so a count in the table may not exceed the three in `all`;
        // 0 gives an empty list.
        auto entries = Entries(std::vector<std::string>(all.begin(), all.begin() + c.count));
        EXPECT_EQ(CObjListDlg::MoveEntry(entries, c.row, c.step), c.result);
        EXPECT_EQ(Names(entries), c.order);
    }
}

using Step = std::function<void(CObjListDlg&)>;

// Registers the configuration dialogs for each test, because Run opens the dialog through its
// request and depends on that registration.
class ObjListDlgTest : public SkinDialogFixture<::testing::Test> {
protected:
    ObjListDlgTest() : SkinDialogFixture(520, 420, "artefacts/console/configuration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        // Clears whatever was registered before, so that each test starts from the configuration's
        // own dialogs alone.
        ClearRequestRegistrations();
        RegisterConfiguration();
    }
    void TearDown() override {
        ClearRequestRegistrations();
        SkinDialogFixture::TearDown();
    }
    // Calls RunDialog with the request instead of building a CObjListDlg, so the lookup from
    // request type to dialog is exercised too. The request is passed by reference and holds the
    // new order after OK.
    INT_PTR Run(ObjectOrderRequest& request, std::vector<Step> steps) {
        return RunDialogScriptWith<CObjListDlg>(
            std::move(steps), [&](CWnd& owner) { return RunDialog(owner.m_hWnd, request); });
    }
    // Looks the button up when the step runs, since the window does not exist yet when the script
    // is put together.
    Step Click(int id) {
        return [this, id](CObjListDlg& d) {
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            display_->Click(r.CenterPoint().x, r.CenterPoint().y);
        };
    }
    // Sets the selection directly, without a click, and then posts an empty message so that the
    // loop still has something to handle.
    static Step Select(int row) {
        return [row](CObjListDlg& d) {
            d.m_list.SetCurSel(row);
            d.PostMessage(WM_NULL, 0, 0);
        };
    }
};

// Web starts at row 2. The first Up gives Core, Web, Edge, Lab and the second Web, Core, Edge,
// Lab; the second works only because the selection follows the moved entry. Both cases make the
// same moves, so the button alone decides whether the request changes.
TEST_F(ObjListDlgTest, OkWritesTheNewOrderAndCancelLeavesTheRequest) {
    const struct {
        int button;
        std::vector<std::string> order;
    } cases[] = {{IDOK, {"Web", "Core", "Edge", "Lab"}},
                 {IDCANCEL, {"Core", "Edge", "Web", "Lab"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ObjectOrderRequest request{Entries({"Core", "Edge", "Web", "Lab"})};
        // Starts at -1, which is no row, so a step that never ran cannot pass for a selection of
        // row 0.
        int selected = -1;
        // Web up twice, then Lab down at the end (nothing moves).
        EXPECT_EQ(Run(request, {Select(2), Click(CObjListDlg::kUp), Click(CObjListDlg::kUp),
                                [&](CObjListDlg& d) {
                                    selected = d.m_list.GetCurSel();
                                    // Lab is in the last row, so the Down that follows has nowhere
                                    // to move it.
                                    d.m_list.SetCurSel(3);
                                    d.PostMessage(WM_NULL, 0, 0);
                                },
                                Click(CObjListDlg::kDown), Click(c.button)}),
                  c.button);
        EXPECT_EQ(selected, 0) << "the moved entry stays selected";
        EXPECT_EQ(Names(request.entries), c.order);
    }
}

TEST_F(ObjListDlgTest, EmptyListShowsNothingAndPicturesInEnglishAndChinese) {
    const struct {
        LCID locale;
        const char* shot;
    } cases[] = {{1033, "object-order-en"}, {2052, "object-order-zh"}};
    for (const auto& c : cases) {
        SetThreadLocale(c.locale);
        ObjectOrderRequest request{Entries({"Core", "Edge", "Web"})};
        int rows = -1;
        Run(request, {Select(1), [&](CObjListDlg& d) {
                          Shot(c.shot);
                          rows = d.m_list.GetCount();
                          // Ends the dialog from within the step, so the script needs no click on
                          // Cancel.
                          d.EndDialog(IDCANCEL);
                      }});
        EXPECT_EQ(rows, 3);
    }
    // The locale belongs to the thread and would otherwise stay at the loop's last value, 2052.
    SetThreadLocale(1033);
    ObjectOrderRequest empty;
    int rows = -1;
    // With no entries there is no row to move: Up and Down must change nothing, and OK must still
    // close the dialog and leave the request empty.
    EXPECT_EQ(Run(empty, {[&](CObjListDlg& d) {
                              rows = d.m_list.GetCount();
                              d.PostMessage(WM_NULL, 0, 0);
                          },
                          Click(CObjListDlg::kUp), Click(CObjListDlg::kDown), Click(IDOK)}),
              IDOK);
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(empty.entries.empty());
}

}  // namespace obj_list_dlg_test
