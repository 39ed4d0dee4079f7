// What the front panel draws, apart from its window: a port's state from the reported states,
// the box colour and picture of each state, the ports of a device without a drawing, and the
// grid they are laid out on.
#include "console/maps/net_panel_ports.h"

#include <gtest/gtest.h>

#include "console/data/entity_tree.h"
#include "platform/paths.h"

namespace {

TEST(NetPanelPortsTest, StatesColourTheBoxesAndPickThePictures) {
    const PanelPortStates states{{"1", "1"}, {"2", "2"}, {"3", "3"},  {"4", "0"},
                                 {"5", "9"}, {"6", ""},  {"7", "up"}, {"8", "2 "}};
    struct Case {
        const char* key;
        int state;
        COLORREF colour;
        const char* picture;
    } cases[] = {
        {"1", 1, RGB(70, 176, 53), "greenp.gif"},
        // State 2: a yellow box and the red picture; state 3 the other way round.
        {"2", 2, RGB(242, 206, 61), "redp.gif"},
        {"3", 3, RGB(215, 45, 41), "yellowp.gif"},
        {"4", 0, RGB(215, 45, 41), "redp.gif"},
        {"5", 9, RGB(215, 45, 41), "redp.gif"},
        {"6", 0, RGB(215, 45, 41), "redp.gif"},
        {"7", 0, RGB(215, 45, 41), "redp.gif"},
        {"8", 2, RGB(242, 206, 61), "redp.gif"},
        // A port the service did not report.
        {"99", -1, RGB(215, 45, 41), "redp.gif"},
        {"", -1, RGB(215, 45, 41), "redp.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const int state = PanelPortState(states, c.key);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(PanelPortBoxColour(state), c.colour);
        EXPECT_STREQ(PanelPortPictureName(state), c.picture);
        EXPECT_EQ(
            PanelPortPicturePath(state),
            tarvex::join_path(tarvex::join_path(tarvex::program_folder(), "devimg"), c.picture));
    }
    // No states at all: every port is red.
    EXPECT_EQ(PanelPortBoxColour(PanelPortState({}, "1")), RGB(215, 45, 41));
}

TEST(NetPanelPortsTest, PortsAreTheTypedInterfacesOtherThanVirtualOnes) {
    struct Case {
        const char* name;
        const char* xml;
        bool hasInterfaces;
        std::vector<int> ports;
    } cases[] = {
        {"typed interfaces, ascending",
         "<Auto-Interfaces><If Name=\"10\" zq_iftype=\"6\"/><If Name=\"2\" zq_iftype=\"6\"/>"
         "<If Name=\"50\" zq_iftype=\"22\"/></Auto-Interfaces>",
         true,
         {2, 10, 50}},
        {"virtual and untyped ones skipped",
         "<Auto-Interfaces><If Name=\"1\" zq_iftype=\"6\"/><If Name=\"100\" zq_iftype=\"53\"/>"
         "<If Name=\"7\"/><If zq_iftype=\"6\"/></Auto-Interfaces>",
         true,
         {1}},
        {"a name that is no number is port 0",
         "<Auto-Interfaces><If Name=\"uplink\" zq_iftype=\"6\"/><If Name=\"3\" "
         "zq_iftype=\"6\"/></Auto-Interfaces>",
         true,
         {0, 3}},
        {"no interfaces node", "<Auto-BaseInfo zq_Vendor=\"x\"/>", false, {}},
        {"an empty interfaces node", "<Auto-Interfaces/>", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityTree tree;
        ASSERT_TRUE(LoadXmlDocument(tree, c.xml));
        EXPECT_EQ(HasPanelInterfaces(tree), c.hasInterfaces);
        EXPECT_EQ(CollectPanelPorts(tree), c.ports);
    }
}

TEST(NetPanelPortsTest, TheGridWrapsWhenTheNextBoxWouldPassTheWidth) {
    struct Case {
        std::size_t count;
        int width;
        std::vector<POINT> places;
        int height;
    } cases[] = {
        // Three a row at 250: x 5, 105, 205; the next x, 305, is past the width.
        {4, 250, {{5, 5}, {105, 5}, {205, 5}, {5, 65}}, 185},
        {3, 250, {{5, 5}, {105, 5}, {205, 5}}, 185},
        {2, 250, {{5, 5}, {105, 5}}, 125},
        {0, 250, {}, 125},
        // Narrower than one step: one a row.
        {2, 50, {{5, 5}, {5, 65}}, 245},
        {5, 400, {{5, 5}, {105, 5}, {205, 5}, {305, 5}, {5, 65}}, 185},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " at " << c.width);
        const PanelGrid grid = LayoutPanelGrid(c.count, c.width);
        ASSERT_EQ(grid.places.size(), c.places.size());
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            EXPECT_EQ(grid.places[i].x, c.places[i].x) << i;
            EXPECT_EQ(grid.places[i].y, c.places[i].y) << i;
        }
        EXPECT_EQ(grid.height, c.height);
    }
}

}  // namespace
