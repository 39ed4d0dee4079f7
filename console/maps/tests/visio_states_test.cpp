// The states of Visio pages: markers, quoted values and path pieces of VML pages, the shape
// data file, the bound objects of a small monitor tree, the shown pages a preparation writes
// and colours, the evaluation of linked drawings (cycles, the cache), and the sample's
// drawings from the stand-in data server coloured by a tree of the sample's ids.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/maps/visio_binding.h"
#include "console/maps/visio_collection.h"
#include "console/maps/visio_data_xml.h"
#include "console/maps/visio_files.h"
#include "console/maps/visio_markers.h"
#include "console/maps/visio_pages.h"
#include "console/maps/visio_state_evaluation.h"
#include "maps_fixture.h"
#include "outside_zip/zip_archive.h"
#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

const std::string kWarning = VisioColourAttributes(VisioColour::kWarning);
const std::string kBoundError = VisioColourAttributes(VisioColour::kBoundError);
const std::string kLinkedError = VisioColourAttributes(VisioColour::kLinkedError);

// A monitor tree of loaded objects in a document of its own; states set by the test.
class StateTree {
public:
    // The first object added is the top group, kept by the document.
    CCommObj* Add(const std::string& id, int type, const std::string& address = "") {
        auto made = std::make_unique<CCommObj>("127.0.0.1", 0, "guid");
        CCommObj* object = made.get();
        object->m_strId = id;
        object->m_strName = "name of " + id;
        object->m_nType = type;
        object->m_nIndex = ++added_;
        object->m_props["zqname"] = PropertyValue(object->m_strName.str());
        if (!address.empty()) object->SetProp("", "_target_ip", false, PropertyValue(address));
        if (added_ == 1) return document_->AdoptTopGroup(std::move(made));
        objects_.push_back(std::move(made));
        document_->RegisterCommObj(*object);
        return object;
    }
    void Set(const std::string& id, int state) {
        CCommObj* object = nullptr;
        ASSERT_EQ(document_->FindCommObj(id, object), 0) << id;
        object->m_nState = state;
    }
    const CHqDataDocoment& Document() const { return *document_; }

private:
    int added_ = 0;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::unique_ptr<CHqDataDocoment> document_ = std::make_unique<CHqDataDocoment>();
};

// Top group 1 > group 1.SG.1 > devices 1.SG.1.SD.1 (10.1.1.1; monitors a, b) and 1.SG.1.SD.2
// (10.1.1.2; monitor c); the device 1.SD.3 under the top group has the address 10.1.1.1 too
// (monitor d). Every monitor starts in state 1.
void MakeTree(StateTree& tree) {
    tree.Add("1", 4);
    tree.Add("1.SG.1", 3);
    tree.Add("1.SG.1.SD.1", 2, "10.1.1.1");
    tree.Add("1.SG.1.SD.1.SubMonitor.a_1", 1);
    tree.Add("1.SG.1.SD.1.SubMonitor.b_1", 1);
    tree.Add("1.SG.1.SD.2", 2, "10.1.1.2");
    tree.Add("1.SG.1.SD.2.SubMonitor.c_1", 1);
    tree.Add("1.SD.3", 2, "10.1.1.1");
    tree.Add("1.SD.3.SubMonitor.d_1", 1);
}

TEST(VisioMarkerTest, FillValuesReadAsMarkers) {
    struct Case {
        const char* page;
        bool read;
        bool binding;
        int id;
        const char* name;
        const char* value;
        const char* attribute;
    };
    const Case cases[] = {
        {"<v:rect fillcolor=\"12ZQ_IP:%xx10.1.1.1%yy\" x>", true, true, 12, "ZQ_IP", "10.1.1.1",
         "fillcolor=\"12ZQ_IP:%xx10.1.1.1%yy\""},
        {"<v:rect fillcolor=\"12ZQ_IP:10.1.1.1\">", true, true, 12, "ZQ_IP", "", nullptr},
        {"<v:rect fillcolor=\"3ZQ_MAP:ab\">", true, true, 3, "ZQ_MAP", "", nullptr},
        {"<v:rect fillcolor=\"3ZQ_MAP:%a%\">", true, true, 3, "ZQ_MAP", "", nullptr},
        {"<v:rect fillcolor=\"4ZQ_MAP:%20Net 1%20\">", true, true, 4, "ZQ_MAP", "Net 1", nullptr},
        {"<v:rect fillcolor=\"7ZQ_DEVICE\">", true, true, 7, "ZQ_DEVICE", "", nullptr},
        {"<v:rect fillcolor=\"ZQ_IP:%xx1%yy\">", true, true, 0, "ZQ_IP", "1", nullptr},
        {"<v:rect fillcolor=\"red\">", true, false, 0, "", "", "fillcolor=\"red\""},
        {"<v:rect fillcolor = '5ZQ_IP:%xx1%yy' title=\"t\">", true, false, 0, "", "", nullptr},
        {"<v:rect fillcolor=\"5ZQ_IP:%xx1%yy", false, false, 0, "", "", nullptr},
        {"<v:rect fillcolor", false, false, 0, "", "", nullptr},
    };
    for (const Case& c : cases) {
        const std::string page = c.page;
        VisioMarker marker;
        EXPECT_EQ(ReadVisioMarker(page, page.find("fillcolor"), marker), c.read) << c.page;
        EXPECT_EQ(marker.hasBinding, c.binding) << c.page;
        EXPECT_EQ(marker.shapeId, c.id) << c.page;
        EXPECT_EQ(marker.name, c.name) << c.page;
        EXPECT_EQ(marker.value, c.value) << c.page;
        if (c.attribute != nullptr) {
            EXPECT_EQ(marker.attribute, c.attribute) << c.page;
        }
    }
}

TEST(VisioMarkerTest, QuotedValuesOfNavigationTargets) {
    struct Case {
        const char* text;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"ZQ_MAP=\"Net 1\"", "ZQ_MAP", "Net 1"},
        {"ZQ_IP=\"  10.1.1.1 \" ZQ_DEVICE=\"1.SD.1\"", "ZQ_IP", "  10.1.1.1 "},
        {"ZQ_IP=\"a\" ZQ_DEVICE=\"1.SD.1\"", "ZQ_DEVICE", "1.SD.1"},
        {"ZQ_IP", "ZQ_IP", ""},
        {"ZQ_IP=", "ZQ_IP", ""},
        {"ZQ_IP=\"", "ZQ_IP", ""},
        {"ZQ_IP=\"unclosed", "ZQ_IP", ""},
        {"nothing here", "ZQ_MAP", ""},
        {"ZQ_MAP=\"x\"", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtractQuotedValue(c.text, c.name), c.value) << c.text;
}

TEST(VisioPathTest, LongestClosedSubpath) {
    const std::pair<const char*, const char*> cases[] = {
        {"m0,0l1,1xm2,2l3,3xe", "m0,0l1,1x"},      // a tie: the first
        {"m0,0l1,1xm2,2l30,30xe", "m2,2l30,30x"},  // the longer one
        {"m0,0l1,1 l2,2 e", ""},                   // none
        {"m0,0l1,1x m5,5 l6,6 e", "m0,0l1,1x"},    // an "m" without "x" ends the split
        {"m m m m e", ""},
        {"", ""},
        {"xxxx", ""},
    };
    for (const auto& [piece, longest] : cases) EXPECT_EQ(LongestSubpath(piece), longest) << piece;
}

TEST(VisioPathTest, ExportedPagesBecomeShownPages) {
    const std::pair<std::string, std::string> cases[] = {
        // Each piece is replaced everywhere in the copy.
        {"<v:shape path=\" m0,0 l9,0 9,9 x m1,1 l2,2 x e\"/> again m0,0 l9,0 9,9 x m1,1 l2,2 x e",
         "<v:shape path=\" m0,0 l9,0 9,9 x\"/> again m0,0 l9,0 9,9 x"},
        // One pass: what a replacement leaves beside it is not matched again ("mx" + "qe").
        {"<path mxpaqeqe path mxqe", "<path mxqe path mx"},
        // No closed sub-path: the piece stays.
        {"<v:shape path=\" m0,0 l9,0 e\"/>", "<v:shape path=\" m0,0 l9,0 e\"/>"},
        // "path" at position 0 is not looked at; the next one is.
        {"path m1x e path m22x e", "path m1x e path m22x"},
        // Neither an "m" nor an "e" after the last "path": nothing more happens.
        {"<x path=\"l 1,1\">", "<x path=\"l 1,1\">"},
        {"<x path=\" m 1,1 x", "<x path=\" m 1,1 x"},
        {"", ""},
    };
    for (const auto& [page, shown] : cases) EXPECT_EQ(ConvertVmlPageText(page), shown) << page;
    std::string text = "aXbXXc";
    EXPECT_EQ(ReplaceAllText(text, "X", "XX"), 3u);
    EXPECT_EQ(text, "aXXbXXXXc");
    EXPECT_EQ(ReplaceAllText(text, "", "y"), 0u);
}

TEST(VisioDataXmlTest, ShapesWithPropertiesOfTheFirstPage) {
    const std::string file =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><VisioDocument><Pages>"
        "<Page><Shapes>"
        "<Shape ID=\"12\"><Prop Name=\"ZQ_IP\"><Value>10.1.1.1</Value></Prop>"
        "<Prop Name=\"ZQ_IP\"><Value>10.1.1.2</Value></Prop><Prop Name=\"zq_ip\"/>"
        "<Extra Name=\"Note\"><Value>after a Prop</Value></Extra></Shape>"
        "<!-- a comment among the shapes -->"
        "<Shape ID=\"13\" Name=\"no properties\"/>"
        "<Shape ID=\"14x\"><Prop Name=\"ZQ_MAP\"><Value>core</Value></Prop></Shape>"
        "</Shapes></Page>"
        "<Page><Shapes><Shape ID=\"99\"><Prop Name=\"ZQ_IP\"><Value>9</Value></Prop></Shape>"
        "</Shapes></Page></Pages></VisioDocument>";
    ShapeNodeList list;
    ASSERT_EQ(ParseVisioDataXmlText(file, list), 2);
    EXPECT_EQ(list[0]->m_nId, 12);
    EXPECT_EQ(list[0]->Property("ZQ_IP"), "10.1.1.2") << "a later property replaces";
    EXPECT_TRUE(list[0]->HasProperty("zq_ip"));
    EXPECT_EQ(list[0]->Property("zq_ip"), "") << "no Value";
    EXPECT_EQ(list[0]->Property("Note"), "after a Prop");
    EXPECT_EQ(list[1]->m_nId, 14);
    EXPECT_EQ(FindShapeNode(list, "14"), list[1].get());
    EXPECT_EQ(FindShapeNode(list, "12abc"), list[0].get());
    EXPECT_EQ(FindShapeNode(list, "13"), nullptr);
    EXPECT_EQ(FindShapeNode(list, 99), nullptr) << "only the first page";

    std::string deep = "<a><Pages><Page><Shapes><Shape ID=\"1\"><Prop Name=\"x\">";
    for (int i = 0; i < kVisioXmlDepthLimit; ++i) deep += "<d>";
    const std::string bad[] = {"", "<a><Pages>", "not xml", "<a/>", "<a><Pages/></a>", deep};
    for (const std::string& text : bad) {
        list.emplace_back(std::make_unique<CShapeNode>());
        EXPECT_EQ(ParseVisioDataXmlText(text, list), 0) << text.substr(0, 40);
        EXPECT_TRUE(list.empty());
    }
    EXPECT_EQ(ParseVisioDataXml("/nonexistent/data.xml", list), 0);
}

TEST(VisioBindingTest, BoundObjectsAndTheirWorstState) {
    StateTree tree;
    MakeTree(tree);
    const CHqDataDocoment& document = tree.Document();
    struct Case {
        const char* name;
        const char* value;
        std::vector<std::string> objects;
    };
    const Case cases[] = {
        {"ZQ_IP",
         "10.1.1.1",
         {"1.SG.1.SD.1.SubMonitor.a_1", "1.SG.1.SD.1.SubMonitor.b_1", "1.SD.3.SubMonitor.d_1"}},
        {"ZQ_IP", "10.1.1.2", {"1.SG.1.SD.2.SubMonitor.c_1"}},
        {"ZQ_IP", "10.9.9.9", {}},
        {"ZQ_DEVICE", "1.SG.1.SD.2", {"1.SG.1.SD.2.SubMonitor.c_1"}},
        {"ZQ_MONITOR", "1.SG.1.SD.1.SubMonitor.b_1", {"1.SG.1.SD.1.SubMonitor.b_1"}},
        {"ZQ_GROUP",
         "1.SG.1",
         {"1.SG.1.SD.1.SubMonitor.a_1", "1.SG.1.SD.1.SubMonitor.b_1",
          "1.SG.1.SD.2.SubMonitor.c_1"}},
        {"ZQ_GROUP", "1.SG.404", {}},
        {"ZQ_MAP", "1.SG.1", {}},
        {"ZQ_OTHER", "1", {}},
    };
    for (const Case& c : cases) {
        std::vector<CCommObj*> objects;
        CollectBoundObjects(document, document.GetRootNode(), objects, c.name, c.value);
        std::vector<std::string> ids;
        for (CCommObj* object : objects) ids.push_back(object->m_strId.str());
        EXPECT_EQ(ids, c.objects) << c.name << " " << c.value;
    }

    const std::string attribute = "fillcolor=\"1ZQ_IP:%2010.1.1.1%20\"";
    const std::string page = "<a " + attribute + "/><b " + attribute + "/><c fillcolor=\"x\"/>";
    struct StateCase {
        int a, b, d;
        int state;
        std::string page;
    };
    const StateCase states[] = {
        {1, 1, 1, 0, page},  // all well: unchanged
        {2, 1, 1, 2, "<a " + kWarning + "/><b " + kWarning + "/><c fillcolor=\"x\"/>"},
        {2, 4, 1, 3, "<a " + kBoundError + "/><b " + kBoundError + "/><c fillcolor=\"x\"/>"},
        {3, 2, 2, 3, "<a " + kBoundError + "/><b " + kBoundError + "/><c fillcolor=\"x\"/>"},
        {5, 0, 6, 0, page},  // other codes count as neither
    };
    for (const StateCase& c : states) {
        tree.Set("1.SG.1.SD.1.SubMonitor.a_1", c.a);
        tree.Set("1.SG.1.SD.1.SubMonitor.b_1", c.b);
        tree.Set("1.SD.3.SubMonitor.d_1", c.d);
        std::string coloured = page;
        EXPECT_EQ(ColourByBinding(document, coloured, attribute, "ZQ_IP", "10.1.1.1"), c.state)
            << c.a << c.b << c.d;
        EXPECT_EQ(coloured, c.page) << c.a << c.b << c.d;
    }
}

// A drawing's export written as an archive into its folder below vio/, as the fetch leaves it.
class VisioPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tarvex-visio-pages-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "program" / "vio");
        tarvex::set_program_folder((dir_ / "program").string());
        MakeTree(tree_);
    }
    void TearDown() override {
        tarvex::set_program_folder("");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Writes the archive of drawing `name` holding `files` (entry name -> bytes).
    static void WriteDrawing(const std::string& name,
                             const std::vector<std::pair<std::string, std::string>>& files) {
        const std::string folder = VisioDrawingFolder(name);
        fs::create_directories(folder);
        CZipArchive zip;
        zip.Open(VisioArchivePath(folder, name).c_str(), CZipArchive::zipCreate);
        for (const auto& [entry, bytes] : files) {
            CZipMemFile memory(bytes.data(), bytes.size());
            ASSERT_TRUE(zip.AddNewFile(memory, entry.c_str()));
        }
        ASSERT_TRUE(zip.Close());
    }
    static std::string Page(const std::string& body) {
        return "<html><body><v:group>" + body + "</v:group></body></html>";
    }
    static std::string Shape(int id, const std::string& name, const std::string& raw) {
        return "<v:rect id=\"s" + std::to_string(id) + "\" fillcolor=\"" + std::to_string(id) +
               name + ":" + raw + "\" strokecolor=\"black\"/>";
    }
    static std::string Data(const std::vector<std::pair<int, std::string>>& props) {
        std::string xml = "<VisioDocument><Pages><Page><Shapes>";
        for (const auto& [id, prop] : props)
            xml += "<Shape ID=\"" + std::to_string(id) + "\">" + prop + "</Shape>";
        return xml + "</Shapes></Page></Pages></VisioDocument>";
    }
    static std::string Prop(const std::string& name, const std::string& value) {
        return "<Prop Name=\"" + name + "\"><Value>" + value + "</Value></Prop>";
    }
    static std::string Read(const std::string& path) {
        std::string text;
        return ReadTextFile(path, text) == 1 ? text : "<missing>";
    }

    fs::path dir_;
    StateTree tree_;
};

TEST_F(VisioPagesTest, PreparationConvertsPagesAndColoursUpToTheFirstMissingShownPage) {
    // Shape 1 twice: every place of its attribute is coloured.
    const std::string one = Page(Shape(1, "ZQ_IP", "%2010.1.1.1%20") +
                                 "<v:shape path=\" m0,0 l5,5 x m1,1 l2,2 x e\"/>" +
                                 Shape(1, "ZQ_IP", "%2010.1.1.1%20"));
    const std::string three = Page(Shape(3, "ZQ_DEVICE", "%201.SG.1.SD.2%20"));
    WriteDrawing("plan.zip",
                 {{"plan.htm", "<frameset/>"},
                  {"plan.files/vml_1.html", one},
                  {"plan.files/vml_3.html", three},
                  {"plan.files/data.xml",
                   Data({{1, Prop("ZQ_IP", "10.1.1.1")}, {3, Prop("ZQ_DEVICE", "1.SG.1.SD.2")}})}});
    tree_.Set("1.SG.1.SD.1.SubMonitor.a_1", 2);
    tree_.Set("1.SG.1.SD.1.SubMonitor.b_1", 4);
    tree_.Set("1.SG.1.SD.2.SubMonitor.c_1", 3);
    CVisioPages pages(tree_.Document());
    int workers = 0;
    pages.m_startWorker = [&] { ++workers; };
    const std::string address = pages.PreparePages("plan.zip", "127.0.0.1");
    EXPECT_EQ(address, VisioMainPagePath(VisioDrawingFolder("plan.zip"), "plan"));
    EXPECT_EQ(pages.PageName(), "plan");
    EXPECT_EQ(workers, 1);
    ASSERT_EQ(pages.m_shapes.size(), 2u);
    const std::string folder = pages.Folder();
    const std::string red = "<v:rect id=\"s1\" " + kBoundError + " strokecolor=\"black\"/>";
    EXPECT_EQ(Read(VisioShownPagePath(folder, "plan", 1)),
              Page(red + "<v:shape path=\" m0,0 l5,5 x\"/>" + red));
    EXPECT_EQ(Read(VisioShownPagePath(folder, "plan", 2)), "<missing>");
    // Page 3 is converted but not coloured: colouring stopped at the missing page 2.
    EXPECT_EQ(Read(VisioShownPagePath(folder, "plan", 3)), three);
    EXPECT_EQ(Read(VisioExportedPagePath(folder, "plan", 1)), one) << "never modified";
    // A second preparation starts again from the exported pages: colours follow the states.
    tree_.Set("1.SG.1.SD.1.SubMonitor.b_1", 1);
    pages.PreparePages("plan.zip", "127.0.0.1");
    const std::string yellow = "<v:rect id=\"s1\" " + kWarning + " strokecolor=\"black\"/>";
    EXPECT_EQ(Read(VisioShownPagePath(folder, "plan", 1)),
              Page(yellow + "<v:shape path=\" m0,0 l5,5 x\"/>" + yellow));
    EXPECT_FALSE(pages.IsRecolouring());
}

TEST_F(VisioPagesTest, LinkedShapesAndShapesWithoutNodes) {
    // Shape 1 links a drawing and has an address of its own; shape 2 links only; shape 3 has
    // a binding but no node in the shape data; shape 2 appears on both pages, on the second
    // twice with one attribute and once with another.
    const std::string one =
        Page(Shape(1, "ZQ_MAP", "%20core%20") + Shape(2, "ZQ_MAP", "%20core%20") +
             Shape(3, "ZQ_IP", "%2010.1.1.1%20"));
    const std::string two = Page(Shape(2, "ZQ_MAP", "%20core%20") + Shape(2, "ZQ_MAP", "%20x%20") +
                                 Shape(2, "ZQ_MAP", "%20core%20"));
    WriteDrawing("links", {{"links.files/vml_1.html", one},
                           {"links.files/vml_2.html", two},
                           {"links.files/data.xml",
                            Data({{1, Prop("ZQ_MAP", "core") + Prop("ZQ_IP", "10.1.1.2")},
                                  {2, Prop("ZQ_MAP", "core")}})}});
    tree_.Set("1.SG.1.SD.1.SubMonitor.a_1", 3);
    tree_.Set("1.SG.1.SD.2.SubMonitor.c_1", 2);
    CVisioPages pages(tree_.Document());
    pages.PreparePages("links", "127.0.0.1");
    const std::string folder = pages.Folder();
    const std::string shape2 = Shape(2, "ZQ_MAP", "%20core%20");
    EXPECT_EQ(Read(VisioShownPagePath(folder, "links", 1)),
              Page("<v:rect id=\"s1\" " + kWarning + " strokecolor=\"black\"/>" + shape2 +
                   Shape(3, "ZQ_IP", "%2010.1.1.1%20")));
    EXPECT_EQ(FindShapeNode(pages.m_shapes, 1)->m_nState, 2);
    // The worker found the linked drawing in error: the first marker of shape 2 on each page.
    CShapeNode* linked = FindShapeNode(pages.m_shapes, 2);
    linked->m_subStates["core"] = 3;
    pages.RecolourPages(linked, "core");
    const std::string red = "<v:rect id=\"s2\" " + kLinkedError + " strokecolor=\"black\"/>";
    EXPECT_NE(Read(VisioShownPagePath(folder, "links", 1)).find(red), std::string::npos);
    EXPECT_EQ(Read(VisioShownPagePath(folder, "links", 2)),
              Page(red + Shape(2, "ZQ_MAP", "%20x%20") + red))
        << "the first marker's attribute, everywhere it occurs";
    // A label the node has no state for changes nothing.
    const std::string before = Read(VisioShownPagePath(folder, "links", 1));
    pages.RecolourPages(linked, "elsewhere");
    EXPECT_EQ(Read(VisioShownPagePath(folder, "links", 1)), before);
}

TEST_F(VisioPagesTest, FailedPreparationsKeepThePreviousPages) {
    WriteDrawing("good.zip", {{"good.files/vml_1.html", Page("")}});
    CVisioPages pages(tree_.Document());
    const std::string address = pages.PreparePages("good.zip", "127.0.0.1");
    ASSERT_FALSE(address.empty());
    // An archive with an entry that climbs out of the folder is refused as a whole.
    WriteDrawing("climb.zip", {{"../../outside.htm", "x"}, {"climb.files/vml_1.html", "y"}});
    EXPECT_EQ(pages.PreparePages("climb.zip", "127.0.0.1"), address);
    EXPECT_FALSE(fs::exists(dir_ / "program" / "outside.htm"));
    EXPECT_FALSE(fs::exists(dir_ / "outside.htm"));
    // A name whose page name is no plain component, an archive that is not one, and a
    // drawing the server cannot give (no server listens): the previous address, and the
    // folder of the failed fetch is gone again.
    WriteDrawing("..", {{"x", "y"}});
    EXPECT_EQ(pages.PreparePages("..", "127.0.0.1"), address);
    fs::create_directories(VisioDrawingFolder("broken.zip"));
    std::ofstream(VisioArchivePath(VisioDrawingFolder("broken.zip"), "broken.zip")) << "no zip";
    EXPECT_EQ(pages.PreparePages("broken.zip", "127.0.0.1"), address);
    SetServerPort(1);
    EXPECT_EQ(pages.PreparePages("unfetched.zip", "127.0.0.1"), address);
    EXPECT_FALSE(fs::exists(VisioDrawingFolder("unfetched.zip")));
    EXPECT_EQ(pages.PageName(), "good");
}

TEST_F(VisioPagesTest, LinkedDrawingsAreEvaluatedOnceAndCyclesEnd) {
    auto drawing = [&](const std::string& name, const std::string& body,
                       const std::vector<std::pair<int, std::string>>& data) {
        const std::string page = VisioPageName(name);
        WriteDrawing(name, {{page + ".files/vml_1.html", Page(body)},
                            {page + ".files/data.xml", Data(data)}});
    };
    // top links "core" twice and "cyc-a"; cyc-a and cyc-b link each other; core is bound to
    // the device 1.SG.1.SD.2 (state set below); "loop" links itself.
    drawing("top", Shape(1, "ZQ_MAP", "%20core%20") + Shape(2, "ZQ_MAP", "%20core%20"),
            {{1, Prop("ZQ_MAP", "core")}, {2, Prop("ZQ_MAP", "core")}});
    drawing("core.zip", Shape(5, "ZQ_DEVICE", "%201.SG.1.SD.2%20"), {});
    drawing("cyc-a", Shape(7, "ZQ_MAP", "%20cyc-b%20"), {{7, Prop("ZQ_MAP", "cyc-b")}});
    drawing("cyc-b", Shape(8, "ZQ_MAP", "%20cyc-a%20") + Shape(9, "ZQ_IP", "%2010.1.1.1%20"),
            {{8, Prop("ZQ_MAP", "cyc-a")}});
    drawing("loop", Shape(4, "ZQ_MAP", "%20loop%20"), {{4, Prop("ZQ_MAP", "loop")}});
    const std::vector<VisioDrawingRef> drawings = {{"top", "top"},
                                                   {"core.zip", "core"},
                                                   {"cyc-a", "cyc-a"},
                                                   {"cyc-b", "cyc-b"},
                                                   {"loop", "loop"}};
    tree_.Set("1.SG.1.SD.2.SubMonitor.c_1", 3);
    tree_.Set("1.SG.1.SD.1.SubMonitor.a_1", 2);

    CVisioStateEvaluation top(tree_.Document(), "127.0.0.1", drawings, "top");
    EXPECT_EQ(top.EvaluateLinked("core"), 3);
    EXPECT_EQ(top.EvaluateLinked("core"), 3);
    EXPECT_EQ(top.Evaluated(), (std::vector<std::string>{"core.zip"})) << "one evaluation";
    EXPECT_EQ(top.EvaluateLinked("top"), 1) << "the shown drawing is on the chain";
    EXPECT_EQ(top.EvaluateLinked("nobody"), 1);
    // Evaluated as a linked drawing itself, top's two shapes linking core evaluate it once.
    CVisioStateEvaluation outer(tree_.Document(), "127.0.0.1", drawings, "");
    EXPECT_EQ(outer.EvaluateLinked("top"), 3);
    EXPECT_EQ(outer.Evaluated(), (std::vector<std::string>{"top", "core.zip"}));

    // a -> b -> a: b counts a as 1 (on the chain) and its own bound shape as 2.
    const std::thread::id caller = std::this_thread::get_id();
    CVisioStateEvaluation cycle(tree_.Document(), "127.0.0.1", drawings, "cyc-a");
    EXPECT_EQ(cycle.EvaluateLinked("cyc-b"), 2);
    EXPECT_EQ(cycle.Evaluated(), (std::vector<std::string>{"cyc-b"}));
    EXPECT_EQ(std::this_thread::get_id(), caller);
    CVisioStateEvaluation fresh(tree_.Document(), "127.0.0.1", drawings, "");
    EXPECT_EQ(fresh.EvaluateLinked("cyc-a"), 2);
    EXPECT_EQ(fresh.Evaluated(), (std::vector<std::string>{"cyc-a", "cyc-b"}));
    EXPECT_EQ(fresh.EvaluateLinked("loop"), 1);
    EXPECT_EQ(fresh.EvaluateLinked("cyc-b"), 2) << "cached";
    EXPECT_EQ(fresh.Evaluated().size(), 3u);

    // A stopped evaluation starts no drawing and caches nothing.
    std::stop_source stop;
    stop.request_stop();
    CVisioStateEvaluation stopped(tree_.Document(), "127.0.0.1", drawings, "top", stop.get_token());
    EXPECT_EQ(stopped.EvaluateLinked("core"), 1);
    EXPECT_TRUE(stopped.Evaluated().empty());
}

// The sample's drawings from the stand-in data server, over a tree of the sample's ids.
class VisioSampleTest : public MapsFixture {
protected:
    void SetUp() override {
        MapsFixture::SetUp();
        fs::create_directories(Program() / "vio");
        tree_.Add("1", 4);
        tree_.Add("1.SG.1", 3);
        tree_.Add("1.SD.1", 2, "10.10.1.11");
        tree_.Add("1.SD.1.SubMonitor.Ping_1", 1);
        tree_.Add("1.SD.1.SubMonitor.Cpu_1", 1);
        tree_.Add("1.SD.2", 2, "10.10.1.21");
        tree_.Add("1.SD.2.SubMonitor.Ping_1", 1);
        tree_.Add("1.SD.2.SubMonitor.OracleSession_1", 1);
        tree_.Add("1.SD.3", 2, "10.10.1.31");
        tree_.Add("1.SD.3.SubMonitor.WebLogicJvm_1", 1);
        tree_.Add("1.SD.4", 2, "10.10.1.1");
        tree_.Add("1.SD.4.SubMonitor.Ping_1", 1);
    }
    std::vector<VisioDrawingRef> Drawings() {
        CVisioCollection collection;
        void* key = reinterpret_cast<void*>(-1);
        EXPECT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "", key, 8), 1);
        LoadVisioTopoList(collection, "127.0.0.1", key);
        CloseCTHandle(key);
        return CVisioStateEvaluation::CopyDrawings(collection);
    }
    static std::string Read(const std::string& path) {
        std::string text;
        return ReadTextFile(path, text) == 1 ? text : "<missing>";
    }

    StateTree tree_;
};

TEST_F(VisioSampleTest, TheNetworkFloorIsColouredAndItsLinkedDrawingsEvaluated) {
    tree_.Set("1.SD.1.SubMonitor.Cpu_1", 2);
    tree_.Set("1.SD.2.SubMonitor.OracleSession_1", 3);
    tree_.Set("1.SD.4.SubMonitor.Ping_1", 4);
    CVisioPages pages(tree_.Document());
    const std::string address = pages.PreparePages("net.zip", "127.0.0.1");
    ASSERT_EQ(address, (Program() / "vio" / "net.zip" / "net.htm").string());
    const std::string floor = Read(VisioShownPagePath(pages.Folder(), "net", 1));
    EXPECT_NE(floor.find("id=\"shape1\" style=\"position:absolute;left:20px;top:30px;width:140px;"
                         "height:70px\" " +
                         kWarning),
              std::string::npos)
        << floor;
    EXPECT_NE(floor.find("title=\"db-ora01\""), std::string::npos);
    EXPECT_NE(floor.find("height:70px\" arcsize=\"0.2\" " + kBoundError), std::string::npos);
    EXPECT_NE(floor.find("fillcolor=\"3ZQ_MONITOR:%201.SD.3.SubMonitor.WebLogicJvm_1%20\""),
              std::string::npos)
        << "all well: unchanged";
    EXPECT_NE(floor.find("fillcolor=\"4ZQ_MAP:%20core%20\""), std::string::npos)
        << "left to the worker";
    EXPECT_NE(floor.find("path=\" m 0,0 l 160,0 160,100 0,100 x\""), std::string::npos);
    // The worker's evaluation of "core" (the core switch in error) colours the linked shape.
    CVisioStateEvaluation worker(tree_.Document(), "127.0.0.1", Drawings(), "net.zip");
    CShapeNode* core = FindShapeNode(pages.m_shapes, 4);
    ASSERT_NE(core, nullptr);
    core->m_subStates["core"] = worker.EvaluateLinked(core->Property("ZQ_MAP"));
    EXPECT_EQ(core->m_subStates["core"], 3);
    pages.RecolourPages(core, "core");
    EXPECT_NE(
        Read(VisioShownPagePath(pages.Folder(), "net", 1))
            .find("coordsize=\"160,100\" path=\" m 0,0 l 160,0 160,100 0,100 x\" " + kLinkedError),
        std::string::npos);
    // The second page binds the group "Data centre" (no monitors in this tree): unchanged.
    EXPECT_NE(Read(VisioShownPagePath(pages.Folder(), "net", 2)).find("11ZQ_GROUP"),
              std::string::npos);
    // a and b link each other: evaluating b from a ends at once.
    CVisioStateEvaluation cycle(tree_.Document(), "127.0.0.1", Drawings(), "a");
    EXPECT_EQ(cycle.EvaluateLinked("b"), 1);
    EXPECT_EQ(cycle.Evaluated(), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(fs::is_regular_file(VisioDataXmlPath(VisioDrawingFolder("b"), "b")));
}

}  // namespace
