// The drawing viewer's readers apart from the window: pages through libxml2 within their
// bounds, where addresses and links may lead, the one script it runs, and the export model's
// frameset, page strip, reload and link rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/vml_viewer.h"
#include "platform/paths.h"
#include "testing/temp_folder.h"
#include "vml_export.h"
#include "vml_local_path.h"
#include "vml_page.h"
#include "vml_script.h"

namespace vml_loader_test {

namespace fs = std::filesystem;

// Namespace prefixes fall away from element names but stay on attribute names: v:shape is found as
// "shape", while its title is still asked for as "o:title".
TEST(VmlPageTest, VmlElementsLoseTheirPrefixAndValuesStayRaw) {
    vml::Node root;
    ASSERT_EQ(vml::ParsePage("<html><body><v:group coordsize='100,100'><v:shape "
                             "href=\"ZQ_MAP=&quot;Net 1&quot;\" o:title='a%20b' "
                             "path='m 0,0 l 10,10 x e'><v:fill color=red /></v:shape>"
                             "<v:oval /></v:group></body></html>",
                             vml::PageLimits{}, root),
              vml::PageResult::kOk);
    // Find searches the whole subtree, not just direct children: the shape sits inside the group,
    // yet both are found from the root.
    const vml::Node* shape = root.Find("shape");
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(shape->Attribute("href"), nullptr);
    // The &quot; entities belong to the markup, so the parser turns them into quotes. Percent
    // escapes do not, so "a%20b" below keeps its three characters.
    EXPECT_EQ(*shape->Attribute("href"), "ZQ_MAP=\"Net 1\"");
    ASSERT_NE(shape->Attribute("o:title"), nullptr);
    EXPECT_EQ(*shape->Attribute("o:title"), "a%20b") << "values are never decoded further";
    const vml::Node* fill = shape->Find("fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(*fill->Attribute("color"), "red");
    EXPECT_TRUE(fill->children.empty()) << "a self-closed element holds nothing";
    EXPECT_NE(root.Find("group")->Find("oval"), nullptr) << "the oval is the shape's sibling";
}

TEST(VmlPageTest, BoundsRefuseLargeAndDeepPages) {
    // The same limits object is retuned between the steps, so the order matters: each step must
    // trip only the bound it is about.
    vml::PageLimits limits;
    limits.maxPageBytes = 64;
    limits.maxDepth = 20;
    vml::Node root;
    // 65 spaces is one byte over the limit of 64.
    EXPECT_EQ(vml::ParsePage(std::string(65, ' '), limits, root), vml::PageResult::kTooLarge);
    std::string deep;
    for (int i = 0; i < 30; ++i) deep += "<div>";
    // Thirty "<div>" tags take 150 bytes, so the size bound has to be lifted first, or the page
    // would be over it as well as over the depth of 20.
    limits.maxPageBytes = 1 << 20;
    EXPECT_EQ(vml::ParsePage(deep, limits, root), vml::PageResult::kTooDeep);
    EXPECT_TRUE(root.children.empty()) << "a refused page leaves nothing half-read";
    std::string shallow;
    // Ten nested elements stay under 20 even with the html and body that libxml2's HTML parser
    // adds around them.
    for (int i = 0; i < 10; ++i) shallow += "<div>";
    EXPECT_EQ(vml::ParsePage(shallow, limits, root), vml::PageResult::kOk);

    tarvex_test::TempFolder folder("tarvex-vml");
    // The small bound comes back so that the 100-byte file is over it, showing that LoadPage keeps
    // the same limit for files as ParsePage does for text.
    limits.maxPageBytes = 64;
    EXPECT_EQ(vml::LoadPage(folder.Write("big.htm", std::string(100, 'x')), limits, root),
              vml::PageResult::kTooLarge);
    EXPECT_EQ(vml::LoadPage(folder.File("none.htm"), limits, root), vml::PageResult::kUnreadable);
    // On Linux a folder can be opened like a file and fails only when read, so a successful open
    // is not enough to call a page readable. A folder and a missing file give the same result.
    EXPECT_EQ(vml::LoadPage(folder.Path(), limits, root), vml::PageResult::kUnreadable);
}

TEST(VmlPageTest, BytesItsEncodingCannotReadAreReadQuietly) {
    vml::Node root;
    // libxml2 prints its parse errors to stderr by default, so an empty capture shows that they
    // are held back.
    testing::internal::CaptureStderr();
    const vml::PageResult result = vml::ParsePage(
        "<html><head><meta charset='gbk'></head><body>\xff\xfe<v:rect/></body></html>",
        vml::PageLimits{}, root);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The exact result for such bytes is left open; the test pins only that they are not mistaken
    // for deep nesting.
    EXPECT_NE(result, vml::PageResult::kTooDeep);
}

TEST(VmlPageTest, ThePageSizeLimitIsAProcessSetting) {
    EXPECT_EQ(VmlPageSizeLimit(), std::size_t{32} << 20);
    // The limit is shared by the whole process, so it must be set back before the test ends or
    // later tests would refuse ordinary pages. EXPECT rather than ASSERT is used here because a
    // failed ASSERT would return before the restore.
    SetVmlPageSizeLimit(10);
    EXPECT_EQ(vml::CurrentPageLimits().maxPageBytes, 10u);
    SetVmlPageSizeLimit(std::size_t{32} << 20);
}

// Builds a fresh tree for each test: "vio" is the drawings folder, with the exports "net" and
// "core" inside it, and "secret" lies beside it, out of bounds. The link net/away.htm sits inside
// the bounds but points out of them.
class VmlFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected files are compared as plain strings, so the root is made canonical first; a
        // temporary folder reached through a symlink would otherwise give differing paths.
        root_ = fs::canonical(folder_.Path()).string() + "/vio";
        fs::create_directories(root_ + "/net/net.files");
        fs::create_directories(root_ + "/core");
        Write("net/net.htm", "<html><body>main</body></html>");
        Write("net/net.files/vml_1.htm", "<html><body><p>one</p></body></html>");
        Write("net/net.files/vml_2.htm", "<html><body><p>two</p></body></html>");
        Write("net/net.files/pic.png", "x");
        Write("core/core.htm", "<html></html>");
        fs::create_directories(folder_.Path() + "/secret");
        std::ofstream(folder_.Path() + "/secret/s.htm") << "<p>secret</p>";
        // The link's target comes first and the link itself second.
        fs::create_symlink(folder_.Path() + "/secret/s.htm", root_ + "/net/away.htm");
    }
    // Takes a path below root_ whose folder must already exist, and replaces any earlier content,
    // which is how tests change a page between reads. The temporary stream closes at the end of
    // the statement, so the text is on disk when this returns.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root_ + "/" + name, std::ios::binary | std::ios::trunc) << text;
    }

    tarvex_test::TempFolder folder_{"tarvex-vml"};
    std::string root_;
};

TEST_F(VmlFolderTest, AddressesReachOnlyFilesOfTheDrawingsFolder) {
    const std::string main = root_ + "/net/net.htm";
    // An empty file means the address is refused. Accepted spellings all come back as the one
    // resolved path: "%2E" is decoded to a dot, "core/../net" collapses and backslashes count as
    // separators. A link is judged by where it points, and a relative address is refused.
    struct Case {
        std::string address;
        std::string file;
    } cases[] = {
        {main, main},
        {"file://" + main, main},
        {"file://localhost" + main, main},
        {"FILE:" + main, main},
        {"file://" + root_ + "/net/net%2Ehtm", main},
        {root_ + "/core/../net/net.htm", main},
        {root_ + "\\net\\net.htm", main},
        {root_ + "/net/away.htm", ""},  // a link out of the folder
        {root_ + "/../secret/s.htm", ""},
        {folder_.Path() + "/secret/s.htm", ""},
        {"file://otherhost" + main, ""},
        {"http://example.com/net.htm", ""},
        {"javascript:alert(1)", ""},
        {"net/net.htm", ""},
        {root_ + "/net", ""},  // a folder
        {root_ + "/net/missing.htm", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(vml::FileInside(c.address, root_), c.file) << c.address;
}

TEST_F(VmlFolderTest, LinksLeadOnlyToPagesOfTheExport) {
    const std::string from = root_ + "/net/net.files";
    const std::string exportFolder = root_ + "/net";
    // Targets are resolved against the folder of the page holding the link, but bounded by the
    // export folder, which is tighter than the drawings folder. "../net.htm" climbs from net.files
    // to net and is accepted; "../../core/core.htm" exists too, but climbs one level further and
    // is refused. Absolute paths are refused even when they name an accepted page, the reverse of
    // FileInside.
    struct Case {
        std::string target;
        std::string file;
    } cases[] = {
        {"vml_2.htm", from + "/vml_2.htm"},
        {"vml_2.htm#shape3", from + "/vml_2.htm"},
        {"vml%5F2.htm", from + "/vml_2.htm"},
        {"../net.htm", exportFolder + "/net.htm"},
        {"../../core/core.htm", ""},  // another drawing's export
        {"../away.htm", ""},
        {"pic.png", ""},
        {from + "/vml_2.htm", ""},  // absolute
        {"http://example.com/vml_2.htm", ""},
        {"javascript:window.close()", ""},
        {"ZQ_MAP=\"Net 1\"", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vml::LinkedPageInside(c.target, from, exportFolder), c.file) << c.target;
}

TEST(VmlScriptTest, OnlyTheFrameReloadStatementRuns) {
    // The whole text has to be the one statement. White space around it is allowed but not within
    // it, and the double quotes, the semicolon and a non-empty name are required. A backslash in
    // the name is refused, since in JavaScript it would escape the closing quote.
    struct Case {
        const char* script;
        bool runs;
        const char* frame;
    } cases[] = {
        {" window.parent.frames[\"frmDrawing\"].location.reload();", true, "frmDrawing"},
        {"window.parent.frames[\"Other Frame\"].location.reload();\n", true, "Other Frame"},
        {"window.parent.frames[\"frmDrawing\"].location.reload()", false, ""},
        {"window.parent.frames['frmDrawing'].location.reload();", false, ""},
        {"window.parent.frames[\"\"].location.reload();", false, ""},
        {"window.parent.frames[\"a\"].location.reload(); alert(1);", false, ""},
        {"window.parent.frames[\"a\"]. location.reload();", false, ""},
        {"window.parent.frames[\"a\"+\"b\"].location.reload();", false, ""},
        {"window.parent.frames[\"a\\\"].location.reload();", false, ""},
        {"alert(document.cookie);", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        std::string frame;
        EXPECT_EQ(vml::MatchFrameReloadScript(c.script, &frame), c.runs) << c.script;
        // A refused script also leaves the frame name empty.
        EXPECT_EQ(frame, c.frame) << c.script;
    }
    EXPECT_TRUE(vml::IsScriptLanguageAccepted("JavaScript"));
    EXPECT_TRUE(vml::IsScriptLanguageAccepted("javascript"));
    EXPECT_FALSE(vml::IsScriptLanguageAccepted("VBScript"));
    // The language ignores case but must match in full, so a longer name with the same start is
    // refused.
    EXPECT_FALSE(vml::IsScriptLanguageAccepted("JavaScript1"));
}

TEST_F(VmlFolderTest, AFramesetShowsItsDrawingFrameOrTheFirstPage) {
    // The drawing frame is found by name in any case, and its name is reported as the page spells
    // it. A source outside the export keeps that frame name but shows the first page, vml_1. With
    // no such frame at all, the name falls back to "frmDrawing".
    struct Case {
        const char* frameset;
        const char* shown;  // below the export folder
        const char* frameName;
    } cases[] = {
        {"<frame name=frmToolbar src=net.files/vml_1.htm><frame name=FRMDRAWING "
         "src=net.files/vml_2.htm>",
         "net.files/vml_2.htm", "FRMDRAWING"},
        {"<frame name=frmDrawing src=../core/core.htm>", "net.files/vml_1.htm", "frmDrawing"},
        {"<frame name=frmDrawing src=http://example.com/x.htm>", "net.files/vml_1.htm",
         "frmDrawing"},
        {"<frame name=frmOther src=net.files/vml_2.htm>", "net.files/vml_1.htm", "frmDrawing"},
    };
    for (const Case& c : cases) {
        Write("net/net.htm",
              std::string("<html><frameset cols='20%,*'>") + c.frameset + "</frameset></html>");
        CVmlExport model(root_);
        ASSERT_TRUE(model.Navigate(root_ + "/net/net.htm")) << c.frameset;
        EXPECT_EQ(model.ShownFile(), root_ + "/net/" + c.shown) << c.frameset;
        EXPECT_EQ(model.FrameName(), c.frameName);
        // Both pages are in the strip although no frameset here names more than one usable drawing
        // source, so the strip comes from the folder and not from the frames.
        EXPECT_EQ(model.Pages().size(), 2u) << "vml_1 and vml_2 make the strip";
        EXPECT_EQ(model.ShownResult(), vml::PageResult::kOk);
    }
}

TEST_F(VmlFolderTest, ThePageStripHoldsTheShownPagesBesideTheDrawing) {
    // Leaves vml_1, vml_3 and vml_100 in the folder. The gap at 2 does not end the strip, and
    // vml_100 is not taken into it.
    fs::remove(root_ + "/net/net.files/vml_2.htm");
    Write("net/net.files/vml_3.htm", "<p>three</p>");
    Write("net/net.files/vml_100.htm", "<p>not a page</p>");
    Write("net/net.htm", "<frameset><frame name=frmDrawing src=net.files/vml_3.htm></frameset>");
    CVmlExport model(root_);
    ASSERT_TRUE(model.Navigate(root_ + "/net/net.htm"));
    ASSERT_EQ(model.Pages().size(), 2u);
    EXPECT_EQ(model.Pages()[0], root_ + "/net/net.files/vml_1.htm");
    EXPECT_EQ(model.Pages()[1], root_ + "/net/net.files/vml_3.htm");
    // The index is a position in the strip, counted from 0, not the number in the file name: vml_3
    // is at 1.
    EXPECT_EQ(model.CurrentPage(), 1u);
    ASSERT_TRUE(model.SelectPage(0));
    EXPECT_NE(model.Shown().Find("p"), nullptr);
    // With two pages the last valid index is 1.
    EXPECT_FALSE(model.SelectPage(2));

    // A page that is not a frameset is its own drawing, alone in the strip.
    ASSERT_TRUE(model.Navigate(root_ + "/core/core.htm"));
    // The frame name and strip of the earlier frameset must not survive the new navigation.
    EXPECT_TRUE(model.FrameName().empty());
    EXPECT_EQ(model.Pages(), std::vector<std::string>{root_ + "/core/core.htm"});
}

TEST_F(VmlFolderTest, ANavigationThatFailsKeepsThePage) {
    CVmlExport model(root_);
    ASSERT_TRUE(model.Navigate(root_ + "/net/net.htm"));
    const std::uint64_t generation = model.Generation();
    vml::PageResult why = vml::PageResult::kOk;
    // An existing file outside the drawings folder is reported just like one that cannot be read.
    EXPECT_FALSE(model.Navigate(folder_.Path() + "/secret/s.htm", &why));
    EXPECT_EQ(why, vml::PageResult::kUnreadable);
    // core.htm holds 13 bytes, so a limit of 8 refuses it for size alone. The limit is set back
    // right after the call, before any check.
    SetVmlPageSizeLimit(8);
    EXPECT_FALSE(model.Navigate(root_ + "/core/core.htm", &why));
    SetVmlPageSizeLimit(std::size_t{32} << 20);
    EXPECT_EQ(why, vml::PageResult::kTooLarge);
    // The main file and the generation stay as they were, so a caller comparing generations sees
    // no change after a failed navigation.
    EXPECT_EQ(model.MainFile(), root_ + "/net/net.htm");
    EXPECT_EQ(model.Generation(), generation);
}

TEST_F(VmlFolderTest, AReloadReadsTheDrawingFrameAgainFromDisk) {
    Write("net/net.htm", "<frameset><frame name=frmDrawing src=net.files/vml_1.htm></frameset>");
    CVmlExport model(root_);
    ASSERT_TRUE(model.Navigate(root_ + "/net/net.htm"));
    ASSERT_NE(model.Shown().Find("p"), nullptr);
    // The model still holds the old content after this write; only a reload that matches the frame
    // picks up the new one.
    Write("net/net.files/vml_1.htm", "<html><body><h1>changed</h1></body></html>");
    EXPECT_FALSE(model.Reload("frmToolbar"));
    EXPECT_EQ(model.Shown().Find("h1"), nullptr) << "another frame's name reads nothing";
    // The frame name is compared without regard to case, so "FrmDrawing" reloads frmDrawing.
    EXPECT_TRUE(model.Reload("FrmDrawing"));
    EXPECT_NE(model.Shown().Find("h1"), nullptr);

    // Without frames there is no frame to reload.
    ASSERT_TRUE(model.Navigate(root_ + "/core/core.htm"));
    EXPECT_FALSE(model.Reload("frmDrawing"));
}

TEST_F(VmlFolderTest, LinksShowPagesOfTheExportOnly) {
    Write("net/net.htm", "<frameset><frame name=frmDrawing src=net.files/vml_1.htm></frameset>");
    Write("net/second.htm", "<frameset><frame name=frmDrawing src=net.files/vml_2.htm></frameset>");
    CVmlExport model(root_);
    ASSERT_TRUE(model.Navigate(root_ + "/net/net.htm"));
    // The link is resolved from the shown page's folder, net.files, and not from that of the
    // frameset, where there is no vml_2.htm.
    EXPECT_TRUE(model.Follow("vml_2.htm"));
    EXPECT_EQ(model.CurrentPage(), 1u);
    // The page of the other export can be opened with Navigate but not reached by a link. Each
    // refused target has to leave vml_2 showing.
    for (const char* target : {"http://example.com/", "javascript:alert(1)", "../../core/core.htm",
                               "../away.htm", "ZQ_MAP=\"Net 1\"", "mailto:a@b"}) {
        EXPECT_FALSE(model.Follow(target)) << target;
        EXPECT_EQ(model.ShownFile(), root_ + "/net/net.files/vml_2.htm") << target;
    }
    EXPECT_TRUE(model.Follow("../second.htm")) << "another frameset of the export";
    // The shown file is vml_2 both before and after this link, so it is the main file that tells
    // that the second frameset was really opened.
    EXPECT_EQ(model.MainFile(), root_ + "/net/second.htm");
    EXPECT_EQ(model.ShownFile(), root_ + "/net/net.files/vml_2.htm");
}

}  // namespace vml_loader_test
