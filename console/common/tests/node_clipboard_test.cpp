// The application's clipboard of nodes and the one paste of devices into a group; the texts of
// the questions about one node and about several.
#include "console/common/node_clipboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/common/node_questions.h"
#include "console/core/tree_data.h"
#include "text_host.h"

namespace node_clipboard_test {

// Builds a detached node with the kind, id and name that the paste tests look at. The caller owns
// it and must keep it alive while a clipboard holds its raw pointer.
std::unique_ptr<TreeData> Node(int kind, const char* id, const char* name) {
    auto node = std::make_unique<TreeData>();
    node->m_nType = kind;
    node->SetId(id);
    node->SetName(name);
    return node;
}

// Puts recording functions in place of the real paste and notice, so each test can compare what
// was attempted with what the user was told.
class NodeClipboardTest : public ::testing::Test {
protected:
    NodeClipboardTest()
        : host_({{kPasteDevicesOnlyText, "Only devices can be pasted"},
                 {kPasteRefusedText, "Cannot paste %s into %s"}}) {
        // The attempt is recorded before the result is chosen, so a refused device appears in
        // pasted_ too. A result of 0 means refused, 1 accepted.
        seams_.paste = [this](TreeData* device, TreeData* target) -> LRESULT {
            pasted_.push_back(device->GetName().str() + ">" + target->GetName().str());
            return refuse_ == device ? 0 : 1;
        };
        seams_.notice = [this](const std::string& text) { notices_.push_back(text); };
    }
    common_test::TableTextHost host_;
    PasteSeams seams_;
    std::vector<std::string> pasted_;
    std::vector<std::string> notices_;
    // Null refuses no device; otherwise the one node that the paste function turns down.
    TreeData* refuse_ = nullptr;
    // The fixture owns the nodes and the clipboard only points at them. Members are destroyed in
    // reverse order, so clipboard_, declared last, goes before the nodes it refers to.
    std::unique_ptr<TreeData> group_ = Node(TreeData::kKindGroup, "1.2", "Branch");
    std::unique_ptr<TreeData> router_ = Node(TreeData::kKindDevice, "1.1.3", "router");
    std::unique_ptr<TreeData> sw_ = Node(TreeData::kKindDevice, "1.1.4", "switch");
    std::unique_ptr<TreeData> other_ = Node(TreeData::kKindGroup, "1.3", "Other");
    CNodeClipboard clipboard_;
};

TEST_F(NodeClipboardTest, CutAndCopyReplaceTheContentAndSetTheMark) {
    clipboard_.Cut({router_.get(), sw_.get()});
    EXPECT_EQ(clipboard_.IsCut(), 1);
    EXPECT_EQ(clipboard_.Nodes().size(), 2u);
    clipboard_.Copy({sw_.get()});
    EXPECT_EQ(clipboard_.IsCut(), 0);
    ASSERT_EQ(clipboard_.Nodes().size(), 1u);
    EXPECT_EQ(clipboard_.Nodes().front(), sw_.get());
    // The router is listed twice on purpose: one Forget must drop both entries, leave the switch,
    // and keep the cut mark.
    clipboard_.Cut({router_.get(), sw_.get(), router_.get()});
    clipboard_.Forget(router_.get());  // a removed node leaves every place it stood
    EXPECT_EQ(clipboard_.Nodes(), (std::list<TreeData*>{sw_.get()}));
    EXPECT_EQ(clipboard_.IsCut(), 1);
    clipboard_.Clear();
    EXPECT_TRUE(clipboard_.IsEmpty());
    EXPECT_EQ(clipboard_.IsCut(), 0);
    // Each call must return the same object, since what one caller cuts has to be there for
    // another to paste.
    EXPECT_EQ(&GetNodeClipboard(), &GetNodeClipboard());
}

// The first paste empties the clipboard, so the second returns 0 without calling the paste
// function, and pasted_ keeps its single entry.
TEST_F(NodeClipboardTest, ACopiedDeviceIsPastedOnce) {
    clipboard_.Copy({router_.get()});
    EXPECT_EQ(PasteClipboard(clipboard_, group_.get(), seams_), 1);
    EXPECT_EQ(PasteClipboard(clipboard_, group_.get(), seams_), 0);
    EXPECT_EQ(pasted_, (std::vector<std::string>{"router>Branch"}));
    EXPECT_TRUE(notices_.empty());
    EXPECT_TRUE(clipboard_.IsEmpty());
}

// One entry and several follow different rules. A lone group or null entry leaves the clipboard
// filled, while a list of several is emptied even when it holds groups only. However many groups a
// list holds, the devices-only notice comes once, and the devices among them are still pasted.
TEST_F(NodeClipboardTest, RefusalsAreToldAndTheClipboardEmptiedOnlyWhenThePasteReachedTheTree) {
    struct Case {
        const char* name;
        std::list<TreeData*> entries;
        bool refuseRouter;
        std::vector<std::string> pasted;
        std::vector<std::string> notices;
        bool emptied;
    };
    const std::string onlyDevices = "Only devices can be pasted";
    const Case cases[] = {
        {"empty", {}, false, {}, {}, true},
        {"one null entry", {nullptr}, false, {}, {}, false},
        {"one group", {other_.get()}, false, {}, {onlyDevices}, false},
        {"one refused device",
         {router_.get()},
         true,
         {"router>Branch"},
         {"Cannot paste router into Branch"},
         true},
        {"a group among devices",
         {router_.get(), other_.get(), sw_.get()},
         false,
         {"router>Branch", "switch>Branch"},
         {onlyDevices},
         true},
        {"several, one refused",
         {router_.get(), sw_.get()},
         true,
         {"router>Branch", "switch>Branch"},
         {"Cannot paste router into Branch"},
         true},
        {"several groups only", {other_.get(), group_.get()}, false, {}, {onlyDevices}, true},
    };
    // The clipboard is shared by all cases, and some leave it filled; the Cut in each round
    // replaces whatever the previous one left.
    for (const Case& c : cases) {
        pasted_.clear();
        notices_.clear();
        refuse_ = c.refuseRouter ? router_.get() : nullptr;
        clipboard_.Cut(c.entries);
        const int done = PasteClipboard(clipboard_, group_.get(), seams_);
        EXPECT_EQ(pasted_, c.pasted) << c.name;
        EXPECT_EQ(notices_, c.notices) << c.name;
        EXPECT_EQ(clipboard_.IsEmpty(), c.emptied) << c.name;
        // Pasting clears the cut mark only where it empties a filled clipboard. The empty case
        // expects 1, because Cut sets the mark even for an empty list and the paste then leaves it
        // alone.
        EXPECT_EQ(clipboard_.IsCut(), c.emptied && !c.entries.empty() ? 0 : 1) << c.name;
        // The result counts accepted devices, not attempts: with router and switch tried and the
        // router refused, 2 - 1 gives 1.
        EXPECT_EQ(done, static_cast<int>(c.pasted.size()) - (c.refuseRouter ? 1 : 0)) << c.name;
    }
}

TEST(NodeQuestionsTest, OneNodeIsNamedAndSeveralAreSpokenOf) {
    common_test::TableTextHost host({{61260, "Disable"},
                                     {61271, "Delete"},
                                     {kQuestionEndText, "?"},
                                     {kDeleteQuestionEndText, "and all it holds?"},
                                     {kSeveralNodesText, " the selected objects"}});
    // The name stands between two added blanks, which is why the empty name further down yields
    // two blanks before the question mark. The text for several nodes brings its own leading
    // blank, and none is added before its ending.
    EXPECT_EQ(OneNodeQuestion(61260, "core-switch"), "Disable core-switch ?");
    EXPECT_EQ(OneNodeQuestion(61271, "Branch", kDeleteQuestionEndText),
              "Delete Branch and all it holds?");
    EXPECT_EQ(SeveralNodesQuestion(61260), "Disable the selected objects?");
    EXPECT_EQ(OneNodeQuestion(61260, ""), "Disable  ?");
}

}  // namespace node_clipboard_test
