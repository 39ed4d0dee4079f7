// The drawing viewer's shapes apart from the window: value forms, the path language, each VML
// element into the display list, hit tests, and the list's SVG form against its golden file
// and against rsvg-convert's pixels of it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image_codecs.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"
#include "vml_display_list.h"
#include "vml_path.h"
#include "vml_render.h"
#include "vml_values.h"

namespace vml_display_list_test {

// Two decimals are enough to tell the expected curves apart and keep the strings below readable:
// 5.5228 becomes "5.52" and 0.5 becomes "0.5".
std::string Num(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    // The format leaves a decimal point in a finite number, and the trimming stops at it, so
    // 100.00 shrinks to "100." and keeps its own zeros; the point goes in a second step.
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A tiny negative value from a rotation or an arc prints as "-0.00" and is trimmed to "-0";
    // folding it into "0" lets an expected string hold plain zeros whatever the sign of the
    // rounding error.
    return text == "-0" ? "0" : text;
}

// The ops of parts as SVG-like text, parts separated by " | ".
std::string Ops(const std::vector<vml::PathOp>& ops) {
    std::string out;
    for (const vml::PathOp& op : ops) {
        if (!out.empty()) out += ' ';
        switch (op.kind) {
            case vml::PathOp::kMove:
                out += "M" + Num(op.p[0]) + " " + Num(op.p[1]);
                break;
            case vml::PathOp::kLine:
                out += "L" + Num(op.p[0]) + " " + Num(op.p[1]);
                break;
            // A curve carries six numbers, the two control points and then the end point. The
            // start is not stored: it is where the previous op ended.
            case vml::PathOp::kCurve:
                out += "C" + Num(op.p[0]) + " " + Num(op.p[1]) + " " + Num(op.p[2]) + " " +
                       Num(op.p[3]) + " " + Num(op.p[4]) + " " + Num(op.p[5]);
                break;
            case vml::PathOp::kClose:
                out += "Z";
                break;
        }
    }
    return out;
}

// The flags are written before the ops they govern, so a part drawn only as an outline reads "nf
// M0 0 L1 1". Both flags can stand together, as "nf ns ", and a list without parts gives an empty
// string.
std::string Parts(const std::vector<vml::PathPart>& parts) {
    std::string out;
    for (const vml::PathPart& part : parts) {
        if (!out.empty()) out += " | ";
        if (part.noFill) out += "nf ";
        if (part.noStroke) out += "ns ";
        out += Ops(part.ops);
    }
    return out;
}

// The tables mix plain values with the forms an export can hold: a three-digit colour doubles its
// digits (#abc is AA BB CC), a bracketed index after a colour is passed over, and a percent sign
// before a length is skipped, so "%3pt" equals "3pt". Text that is not a value must be refused
// instead of read as black or zero.
TEST(VmlValuesTest, ColoursLengthsAndOpacities) {
    struct ColourCase {
        const char* text;
        bool ok;
        vml::Rgb rgb;
    } colours[] = {
        {"red", true, {0xFF, 0, 0}},
        {"Yellow", true, {0xFF, 0xFF, 0}},
        {"#abc", true, {0xAA, 0xBB, 0xCC}},
        {"#A1b2C3", true, {0xA1, 0xB2, 0xC3}},
        {" #ffffff [9]", true, {0xFF, 0xFF, 0xFF}},
        {"12ZQ_IP:%xx10.1.1.1%yy", false, {}},
        {"#12345", false, {}},
        {"#ggg", false, {}},
        {"", false, {}},
        {"rouge", false, {}},
    };
    for (const ColourCase& c : colours) {
        // The starting colour is none of the expected ones, so a parser that reports success
        // without writing its result fails the comparison. For refused text only the return value
        // is checked.
        vml::Rgb rgb{1, 2, 3};
        EXPECT_EQ(vml::ParseColour(c.text, &rgb), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(rgb, c.rgb) << c.text;
        }
    }
    // Lengths come out in pixels at 96 to the inch and 72 points to the inch: 12pt is 12 * 96 / 72
    // = 16, and 2.54cm is one inch, 96. A bare number counts as pixels, negative lengths are kept,
    // and "inf" is refused though C's own number parsing would take it.
    struct LengthCase {
        const char* text;
        bool ok;
        double px;
    } lengths[] = {
        {"10px", true, 10}, {"12pt", true, 16},   {"1in", true, 96},    {"%1pt", true, 4.0 / 3},
        {"%3pt", true, 4},  {"2.54cm", true, 96}, {"25.4mm", true, 96}, {"5", true, 5},
        {"-3pt", true, -4}, {" 7 ", true, 7},     {"abc", false, 0},    {"inf", false, 0},
        {"", false, 0},
    };
    for (const LengthCase& c : lengths) {
        double px = -1;
        EXPECT_EQ(vml::ParseLength(c.text, &px), c.ok) << c.text;
        if (c.ok) {
            EXPECT_NEAR(px, c.px, 1e-9) << c.text;
        }
    }
    EXPECT_DOUBLE_EQ(vml::ParseOpacity("0.5", 1), 0.5);
    EXPECT_DOUBLE_EQ(vml::ParseOpacity("50%", 1), 0.5);
    // The "f" suffix marks a fraction of 65536, so 32768f is 32768 / 65536 = 0.5.
    EXPECT_DOUBLE_EQ(vml::ParseOpacity("32768f", 1), 0.5);
    EXPECT_DOUBLE_EQ(vml::ParseOpacity("2", 1), 1);
    // Text that is not an opacity gives the fallback passed as the second argument.
    EXPECT_DOUBLE_EQ(vml::ParseOpacity("half", 0.25), 0.25);
    // Property names match in either case and with spaces around the name and the colon; the value
    // comes back trimmed. A property that is absent gives an empty string.
    EXPECT_EQ(vml::StyleValue("position:absolute; LEFT : 10pt;top:0", "left"), "10pt");
    EXPECT_EQ(vml::StyleValue("left:1", "margin-left"), "");
}

// Relative commands are resolved to absolute points here. In "r" a pair is added to the point
// before it, while the three pairs of "v" all count from the curve's start: from 1,1 the pairs 1,0
// 2,0 3,3 give 2,1 3,1 4,4. Incomplete pairs draw nothing, an "@" reference reads as 0, and an
// unknown command is skipped with its numbers.
TEST(VmlPathTest, EachCommandBecomesMovesLinesCurvesAndCloses) {
    // Quarter ellipses become one curve with handles 0.5523 of the radius long: for radius 10 that
    // is 5.52, and 10 - 5.52 = 4.48 at the other end. "qx" leaves horizontally, "qy" vertically,
    // and further points in one command alternate. With y growing downwards, "wr" and "wa" run
    // clockwise and "ar" and "at" the other way; "wr" and "ar" begin with a move, "wa" and "at"
    // with a line from the current point. The angle 5898240 is 90 * 65536, a quarter turn in fixed
    // point.
    struct Case {
        const char* path;
        const char* ops;
    } cases[] = {
        {"m 0,0 l 10,0 10,10 x e", "M0 0 L10 0 L10 10 Z"},
        {"m0,0r5,0,0,5xe", "M0 0 L5 0 L5 5 Z"},
        {"t 3,4 l 5,5", "M3 4 L5 5"},
        {"m 0,0 c 1,2 3,4 5,6", "M0 0 C1 2 3 4 5 6"},
        {"m 1,1 v 1,0 2,0 3,3", "M1 1 C2 1 3 1 4 4"},
        {"m 0,0 qx 10,10", "M0 0 C5.52 0 10 4.48 10 10"},
        {"m 0,0 qy 10,10", "M0 0 C0 5.52 4.48 10 10 10"},
        {"m 0,0 qx 10,10 20,20", "M0 0 C5.52 0 10 4.48 10 10 C10 15.52 14.48 20 20 20"},
        {"wr 0,0,20,20,20,10,0,10", "M20 10 C20 15.52 15.52 20 10 20 C4.48 20 0 15.52 0 10"},
        {"ar 0,0,20,20,20,10,0,10", "M20 10 C20 4.48 15.52 0 10 0 C4.48 0 0 4.48 0 10"},
        {"m 0,10 at 0,0,20,20,20,10,0,10",
         "M0 10 L20 10 C20 4.48 15.52 0 10 0 C4.48 0 0 4.48 0 10"},
        {"m 0,10 wa 0,0,20,20,20,10,0,10",
         "M0 10 L20 10 C20 15.52 15.52 20 10 20 C4.48 20 0 15.52 0 10"},
        {"al 10,10,10,10,0,90", "M20 10 C20 15.52 15.52 20 10 20"},
        // A swing of many turns draws one.
        {"al 10,10,10,10,0,999999999999",
         "M20 10 C20 15.52 15.52 20 10 20 C4.48 20 0 15.52 0 10 C0 4.48 4.48 0 10 0 C15.52 0 20 "
         "4.48 20 10"},
        {"m 0,0 ae 10,10,10,10,0,5898240", "M0 0 L20 10 C20 15.52 15.52 20 10 20"},
        {"m 0,0 l @1,5", "M0 0 L0 5"},
        {"m 0,0 l 10", "M0 0"},
        {"m 0,0 z 5 l 1,1", "M0 0 L1 1"},
        {"l 4,4", "M0 0 L4 4"},
        {"m 0,0 l 1,1 x l 2,0", "M0 0 L1 1 Z M0 0 L2 0"},
        {"x e", ""},
        {"", ""},
    };
    // The bound of 4096 is longer than any path in the table, so it plays no part in these
    // results.
    for (const Case& c : cases) EXPECT_EQ(Parts(vml::ParsePath(c.path, 4096)), c.ops) << c.path;

    // "e" ends a part, and the no-fill and no-stroke marks end with it: the second part has "ns"
    // without inheriting "nf" from the first.
    EXPECT_EQ(Parts(vml::ParsePath("nf m0,0 l1,1 e ns m2,2 l3,3 e", 4096)),
              "nf M0 0 L1 1 | ns M2 2 L3 3");
    // The first 13 characters are exactly "m 0,0 l 10,10", so the second line command lies beyond
    // the bound and leaves no trace in the ops.
    EXPECT_EQ(Parts(vml::ParsePath("m 0,0 l 10,10 l 20,20", 13)), "M0 0 L10 10")
        << "a path is read only up to its length bound";
}

// Wraps a fragment in a page and takes it through both stages, parsing and list building. The same
// folder serves as the place pictures are looked up and as the limit they must stay in; the
// default names one that should not exist. The parse is checked with EXPECT because gtest's ASSERT
// macros return without a value and cannot be used in a function that returns one.
vml::DisplayList ListOf(const std::string& body, const std::string& folder = "/nonexistent") {
    vml::Node page;
    EXPECT_EQ(vml::ParsePage("<html><body>" + body + "</body></html>", vml::PageLimits{}, page),
              vml::PageResult::kOk);
    return vml::BuildDisplayList(page, folder, folder, vml::PageLimits{});
}

// Positions pass through units, group scales, flips and turns before they reach the page. A group
// 100px wide with 1000 units has a scale of 0.1, so a child at 500 in a group at 10px lands at 10
// + 50 = 60. A coordorigin is subtracted first: a child at 50 with origin 50 starts at 0. Margins
// add to the position, 1pt + 9px giving 10.33. A rounded corner's radius is arcsize times half the
// shorter side: 0.5 * 10 / 2 = 2.5.
TEST(VmlDisplayListTest, ElementsBecomeItemsInPagePixels) {
    struct Case {
        const char* vml;
        const char* ops;  // of the first item
    } cases[] = {
        {"<v:rect style='position:absolute;left:10px;top:20px;width:30px;height:40px'/>",
         "M10 20 L40 20 L40 60 L10 60 Z"},
        {"<v:rect style='left:3pt;top:0;width:0.25in;height:6pt'/>", "M4 0 L28 0 L28 8 L4 8 Z"},
        {"<v:rect style='left:1pt;margin-left:9px;top:0;width:1;height:1'/>",
         "M10.33 0 L11.33 0 L11.33 1 L10.33 1 Z"},
        {"<v:oval style='left:0;top:0;width:20;height:10'/>",
         "M20 5 C20 7.76 15.52 10 10 10 C4.48 10 0 7.76 0 5 C0 2.24 4.48 0 10 0 C15.52 0 20 2.24 "
         "20 5 Z"},
        {"<v:roundrect arcsize='0.5' style='left:0;top:0;width:20;height:10'/>",
         "M2.5 0 L17.5 0 C18.88 0 20 1.12 20 2.5 L20 7.5 C20 8.88 18.88 10 17.5 10 L2.5 10 C1.12 "
         "10 "
         "0 8.88 0 7.5 L0 2.5 C0 1.12 1.12 0 2.5 0 Z"},
        {"<v:line from='1pt,2pt' to='10px,20px'/>", "M1.33 2.67 L10 20"},
        {"<v:polyline points='0,0 10,0,10,10'/>", "M0 0 L10 0 L10 10"},
        {"<v:group style='left:10px;top:20px;width:100px;height:50px' coordsize='1000,500'>"
         "<v:rect style='left:500;top:250;width:100;height:100'/></v:group>",
         "M60 45 L70 45 L70 55 L60 55 Z"},
        {"<v:group style='left:0;top:0;width:100;height:100' coordsize='100,100' "
         "coordorigin='50,50'><v:group style='left:50;top:50;width:50;height:50' "
         "coordsize='10,10'><v:rect style='left:0;top:0;width:10;height:10'/></v:group></v:group>",
         "M0 0 L50 0 L50 50 L0 50 Z"},
        {"<v:shape style='left:10;top:10;width:100;height:100' coordsize='10,10' "
         "path='m0,0l10,0,10,10xe'/>",
         "M10 10 L110 10 L110 110 Z"},
        {"<v:shapetype id='tri' coordsize='2,2' path='m1,0l2,2,0,2xe'/>"
         "<v:shape type='#tri' style='left:0;top:0;width:20;height:20'/>",
         "M10 0 L20 20 L0 20 Z"},
        {"<v:shape style='left:0;top:0;width:10;height:10' coordsize='10,10'>"
         "<v:path v='m0,0l10,10e'/></v:shape>",
         "M0 0 L10 10"},
        {"<v:rect style='left:0;top:0;width:20;height:10;rotation:90'/>",
         "M15 -5 L15 15 L5 15 L5 -5 Z"},
        {"<v:shape style='left:0;top:0;width:10;height:10;flip:x' coordsize='10,10' "
         "path='m0,0l10,10e'/>",
         "M10 0 L0 10"},
        {"<v:shape style='left:0;top:0;width:10;height:10;flip:x y' coordsize='10,10' "
         "path='m0,0l10,5e'/>",
         "M10 10 L0 5"},
        // Flipped first, then turned.
        {"<v:shape style='left:0;top:0;width:10;height:10;flip:y;rotation:90' coordsize='10,10' "
         "path='m0,0l10,0e'/>",
         "M0 0 L0 10"},
    };
    // Turns are clockwise about the centre of the box. For the 20 by 10 rect the centre is 10,5;
    // the corner 0,0 lies at -10,-5 from it, turns to 5,-10 and lands on 15,-5. The order of flip
    // and turn matters in the last case: turning before flipping would start that line at 10,10
    // instead of 0,0.
    for (const Case& c : cases) {
        const vml::DisplayList list = ListOf(c.vml);
        // Must stop the test here, since the next line indexes the first item.
        ASSERT_FALSE(list.items.empty()) << c.vml;
        EXPECT_EQ(Ops(list.items[0].path), c.ops) << c.vml;
    }
    // A hidden shape leaves no item at all, unlike an image map's area, which stays in the list
    // with its visible flag off.
    EXPECT_TRUE(
        ListOf("<v:rect style='left:0;top:0;width:9;height:9;visibility:hidden'/>").items.empty());
    // A positioned block moves the drawing it holds; a block that is not positioned does not.
    EXPECT_EQ(Ops(ListOf("<div style='position:absolute;left:10px;top:5pt'><p><v:rect "
                         "style='left:1;top:1;width:1;height:1'/></p></div>")
                      .items[0]
                      .path),
              "M11 7.67 L12 7.67 L12 8.67 L11 8.67 Z");
    EXPECT_EQ(Ops(ListOf("<div style='left:10px;top:5px'><v:rect "
                         "style='left:1;top:1;width:1;height:1'/></div>")
                      .items[0]
                      .path),
              "M1 1 L2 1 L2 2 L1 2 Z");
    // Siblings stack by z-index, in page order within one index.
    const vml::DisplayList stacked = ListOf(
        "<v:rect fillcolor='red' style='z-index:2'/><v:rect fillcolor='blue' style='z-index:-1'/>"
        "<v:rect fillcolor='lime'/><v:rect fillcolor='navy' style='z-index:0'/>");
    // The fill colour serves as the name of each rect, so the list of fills is the drawing order,
    // lowest first. A missing z-index counts as 0: lime and navy tie there and keep their page
    // order, between blue at -1 and red at 2.
    std::vector<vml::Rgb> fills;
    for (const vml::DisplayItem& item : stacked.items) fills.push_back(item.fill);
    EXPECT_EQ(fills,
              (std::vector<vml::Rgb>{{0, 0, 0xFF}, {0, 0xFF, 0}, {0, 0, 0x80}, {0xFF, 0, 0}}));
}

// Attributes on the shape and the child fill and stroke elements feed the same item fields. The
// child's "on" switch can turn the fill off, a gradient is reduced to its first colour, and a line
// is never filled even though the default fill is white.
TEST(VmlDisplayListTest, FillsAndStrokesTakeEveryColourFormAndMarker) {
    struct Case {
        const char* vml;
        bool filled;
        vml::Rgb fill;
        bool stroked;
        vml::Rgb stroke;
        // In pixels, whatever unit the markup used: 2pt is 2 * 96 / 72 = 8/3. It is compared only
        // for shapes that are stroked.
        double width;
    } cases[] = {
        // The defaults: white fill, black outline of 1 px.
        {"<v:rect/>", true, {0xFF, 0xFF, 0xFF}, true, {0, 0, 0}, 1},
        {"<v:rect fillcolor='#0f0' strokecolor='navy' strokeweight='2pt'/>",
         true,
         {0, 0xFF, 0},
         true,
         {0, 0, 0x80},
         8.0 / 3},
        // A state marker is no colour: the shape fills white as with no fill value.
        {"<v:rect fillcolor='12ZQ_IP:%xx10.1.1.1%yy' strokecolor='#102030'/>",
         true,
         {0xFF, 0xFF, 0xFF},
         true,
         {0x10, 0x20, 0x30},
         1},
        // The recoloured forms: no fill, a red or yellow outline of 1 pt or 3 pt.
        {"<v:rect filled='f' stroked='t' strokecolor='Red' fillcolor='Red' strokeweight='%1pt'/>",
         false,
         {0xFF, 0, 0},
         true,
         {0xFF, 0, 0},
         4.0 / 3},
        {"<v:rect filled=\"f\" stroked=\"t\" strokecolor=\"Yellow\" fillcolor=\"Yellow\" "
         "strokeweight=\"%3pt\"/>",
         false,
         {0xFF, 0xFF, 0},
         true,
         {0xFF, 0xFF, 0},
         4},
        {"<v:rect stroked='f'><v:fill type='gradient' color='#336699' color2='white'/></v:rect>",
         true,
         {0x33, 0x66, 0x99},
         false,
         {0, 0, 0},
         1},
        {"<v:rect><v:fill on='false'/><v:stroke color='lime' weight='3px'/></v:rect>",
         false,
         {0xFF, 0xFF, 0xFF},
         true,
         {0, 0xFF, 0},
         3},
        {"<v:line from='0,0' to='5,5'/>", false, {0xFF, 0xFF, 0xFF}, true, {0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        const vml::DisplayList list = ListOf(c.vml);
        // These shapes hold no text, picture or arrow head, so one element must give one item; a
        // second would mean that fill and outline had been split apart.
        ASSERT_EQ(list.items.size(), 1u) << c.vml;
        const vml::DisplayItem& item = list.items[0];
        EXPECT_EQ(item.filled, c.filled) << c.vml;
        // A fill colour means nothing on an unfilled item, so it is left unchecked there; the same
        // goes for the stroke colour and width further down.
        if (c.filled) {
            EXPECT_EQ(item.fill, c.fill) << c.vml;
        }
        EXPECT_EQ(item.stroked, c.stroked) << c.vml;
        if (c.stroked) {
            EXPECT_EQ(item.stroke, c.stroke) << c.vml;
            EXPECT_NEAR(item.strokeWidth, c.width, 1e-9) << c.vml;
        }
    }
    const vml::DisplayList dashed = ListOf(
        "<v:line from='0,0' to='100,0'><v:stroke weight='2px' dashstyle='dash' "
        "endarrow='block' opacity='50%'/></v:line>");
    ASSERT_EQ(dashed.items.size(), 2u) << "the arrow head is an item of its own";
    // Dash lengths scale with the line: at a weight of 2px the dash is 4 weights and the gap 3,
    // giving 8 and 6.
    EXPECT_EQ(dashed.items[0].dash, (std::vector<double>{8, 6}));
    EXPECT_DOUBLE_EQ(dashed.items[0].strokeOpacity, 0.5);
    // The head's tip sits on the line's end at 100,0. With a weight of 2px it reaches back 6px, to
    // 94, and 3px to either side. It is a filled shape, so it needs no dash pattern of its own.
    EXPECT_EQ(Ops(dashed.items[1].path), "M100 0 L94 3 L94 -3 Z");
    EXPECT_TRUE(dashed.items[1].filled);
    const vml::DisplayList translucent = ListOf("<v:oval><v:fill opacity='0.25'/></v:oval>");
    EXPECT_DOUBLE_EQ(translucent.items[0].fillOpacity, 0.25);
    // Fill and stroke marks belong to parts of a path while the flags belong to items, so a shape
    // whose parts differ has to become several items: here one outline only, then one fill only.
    const vml::DisplayList parts = ListOf(
        "<v:shape coordsize='1,1' style='width:1;height:1' path='nf m0,0l1,1e ns m1,0l0,1e'/>");
    ASSERT_EQ(parts.items.size(), 2u);
    EXPECT_FALSE(parts.items[0].filled);
    EXPECT_TRUE(parts.items[0].stroked);
    EXPECT_TRUE(parts.items[1].filled);
    EXPECT_FALSE(parts.items[1].stroked);
}

// The zero inset makes the text area as wide as the rect, 400px, which the checks on centring and
// right alignment rely on. A run is a stretch of text in one style on one line, so the space
// between the bold and the italic word is a run of its own.
TEST(VmlDisplayListTest, TextboxesLayOutTheirMarkup) {
    const vml::DisplayList list = ListOf(
        "<v:rect style='left:0;top:0;width:400px;height:100px'><v:textbox inset='0,0,0,0'>"
        "<div align=center><b>Core</b> <i>switch</i><br><font color=red size=4>10.1.1.1</font>"
        "</div><p style='text-align:right;font-size:8pt;font-family:\"DejaVu Sans\"'>left</p>"
        "</v:textbox></v:rect>");
    // The rect comes first and its text second, so that the text is drawn over the fill.
    ASSERT_EQ(list.items.size(), 2u);
    const vml::DisplayItem& text = list.items[1];
    ASSERT_EQ(text.kind, vml::DisplayItem::kText);
    ASSERT_EQ(text.runs.size(), 5u);
    EXPECT_EQ(text.runs[0].text, "Core");
    EXPECT_TRUE(text.runs[0].bold);
    EXPECT_EQ(text.runs[1].text, " ");
    EXPECT_EQ(text.runs[2].text, "switch");
    EXPECT_TRUE(text.runs[2].italic);
    EXPECT_EQ(text.runs[3].text, "10.1.1.1");
    EXPECT_EQ(text.runs[3].colour, (vml::Rgb{0xFF, 0, 0}));
    // The font element's size 4 is 18 pixels. The paragraph's 8pt further down is 8 * 96 / 72 =
    // 10.67, rounded to 11.
    EXPECT_EQ(text.runs[3].pixelSize, 18);
    EXPECT_GT(text.runs[3].y, text.runs[0].y) << "the break starts a line";
    // The space counts towards the line's width; leaving it out would shift the expected start by
    // half a space. Both alignment checks allow one pixel for rounding.
    const double lineWidth = text.runs[0].width + text.runs[1].width + text.runs[2].width;
    EXPECT_NEAR(text.runs[0].x, (400 - lineWidth) / 2, 1) << "centred";
    EXPECT_EQ(text.runs[4].face, "DejaVu Sans");
    EXPECT_EQ(text.runs[4].pixelSize, 11);
    EXPECT_NEAR(text.runs[4].x + text.runs[4].width, 400, 1) << "right aligned";

    // Words wrap within the box.
    const vml::DisplayList narrow = ListOf(
        "<v:rect style='width:60px;height:100px'><v:textbox inset='0,0,0,0'>alpha beta gamma"
        "</v:textbox></v:rect>");
    ASSERT_GE(narrow.items[1].runs.size(), 2u);
    EXPECT_GT(narrow.items[1].runs.back().y, narrow.items[1].runs.front().y);
    // Wrapping happens between words, so this holds only because each of the three words is itself
    // narrower than 60px.
    for (const vml::TextRun& run : narrow.items[1].runs) EXPECT_LE(run.width, 60);
}

// A shape takes its link from its own href, from an enclosing anchor, or from the group around it:
// the third rect has none and answers with its group's. The group adds no item of its own, and
// image map areas follow in page order.
TEST(VmlDisplayListTest, LinksComeFromHrefAnchorsAndImageMaps) {
    const vml::DisplayList list = ListOf(
        "<v:rect href='ZQ_MAP=\"Net 1\"' title='Net 1' style='left:0;top:0;width:10;height:10'/>"
        "<a href='vml_2.htm'><v:oval style='left:20;top:0;width:10;height:10'/></a>"
        "<v:group href='ZQ_IP=\"10.1.1.1\"' style='width:100;height:100' coordsize='100,100'>"
        "<v:rect style='left:40;top:0;width:10;height:10'/></v:group>"
        "<map name=m><area shape=rect coords='0,0,5,5' href='ZQ_DEVICE=\"7\"'>"
        "<area shape=circle coords='20,20,5' href='ZQ_MONITOR=\"9\"'></map>"
        "<img usemap='#m' style='position:absolute;left:100px;top:100px' width=50 height=50>");
    std::vector<std::string> links;
    for (const vml::DisplayItem& item : list.items) links.push_back(item.href);
    EXPECT_EQ(links,
              (std::vector<std::string>{"ZQ_MAP=\"Net 1\"", "vml_2.htm", "ZQ_IP=\"10.1.1.1\"",
                                        "ZQ_DEVICE=\"7\"", "ZQ_MONITOR=\"9\""}));
    EXPECT_EQ(list.items[0].title, "Net 1");
    EXPECT_FALSE(list.items[3].visible) << "areas only answer clicks";
    // Area coordinates count from the image's corner, so 0,0,5,5 under an image at 100,100 covers
    // 100 to 105 on the page.
    EXPECT_EQ(Ops(list.items[3].path), "M100 100 L105 100 L105 105 L100 105 Z");
}

// Picture names are resolved from the page's folder, net/net.files, and must stay inside the
// export's folder, net. The first name climbs out of it and the second is absolute; the third lies
// beside the page.
TEST(VmlDisplayListTest, PicturesLoadOnlyFromTheExport) {
    tarvex_test::TempFolder folder("tarvex-vml-pictures");
    // A temporary folder can be reached through a symbolic link; resolving it first gives the
    // builder the real path of the export's folder.
    const std::string root = std::filesystem::canonical(folder.Path()).string();
    std::filesystem::create_directories(root + "/net/net.files");
    tarvex::DecodedImage mark;
    mark.width = mark.height = 4;
    mark.pixels.assign(16, 0xFF2E9E44);
    ASSERT_EQ(tarvex::SaveImageFile(root + "/net/net.files/pic.png", mark),
              tarvex::ImageError::None);
    // This picture really exists where the first name leads, so leaving it unloaded shows that its
    // place was refused, not that the file was missing.
    ASSERT_EQ(tarvex::SaveImageFile(root + "/outside.png", mark), tarvex::ImageError::None);
    vml::Node page;
    ASSERT_EQ(
        vml::ParsePage("<v:rect style='width:8;height:8'><v:imagedata src='../../outside.png'/>"
                       "</v:rect><v:image src='/etc/passwd' style='width:8;height:8'/>"
                       "<v:image src='pic.png' style='left:0;top:0;width:8;height:8'/>",
                       vml::PageLimits{}, page),
        vml::PageResult::kOk);
    const vml::DisplayList list =
        vml::BuildDisplayList(page, root + "/net/net.files", root + "/net", vml::PageLimits{});
    // A refused picture still has its item, with a null picture, so code that draws or inspects
    // the list has to expect null there.
    std::vector<bool> loaded;
    for (const vml::DisplayItem& item : list.items)
        if (item.kind == vml::DisplayItem::kImage) loaded.push_back(item.picture != nullptr);
    EXPECT_EQ(loaded, (std::vector<bool>{false, false, true}));
    const vml::RenderedPage rendered(list, 10, 10, 0, 0);
    // The loaded picture is 4 by 4 stretched over 8 by 8; being one flat colour, it reads the same
    // whatever the scaling does. Pixel gives the colour without the alpha byte that the stored
    // value 0xFF2E9E44 carries.
    EXPECT_EQ(rendered.Pixel(4, 4), 0x2E9E44u);
}

// Hits follow the outline, not the bounding box, and an unfilled shape still answers inside: 40,40
// is the oval's centre, while 21,21 is about 27 from that centre with a radius of 20, so the rect
// beneath gets it. Both squares of the ring run in the same direction, so its hole exists only
// under the even-odd rule; a non-zero winding rule would count 250,50 as inside.
TEST(VmlDisplayListTest, HitsFindTheTopmostShapeOnItsOwnPaths) {
    const vml::DisplayList list = ListOf(
        "<v:rect href='below' style='left:0;top:0;width:100;height:100'/>"
        "<v:oval href='above' filled='f' style='left:20;top:20;width:40;height:40'/>"
        "<v:line href='line' from='0,150' to='100,150' strokeweight='2px'/>"
        "<v:shape href='ring' coordsize='100,100' style='left:200;top:0;width:100;height:100' "
        "path='m0,0l100,0,100,100,0,100xm25,25l75,25,75,75,25,75xe'/>"
        "<v:oval href='label' style='left:400;top:0;width:100;height:100'><v:textbox "
        "inset='0,0,0,0' style='v-text-anchor:middle'><div align=center>R</div></v:textbox>"
        "</v:oval>");
    struct Case {
        double x, y;
        const char* href;  // "" for nothing there
    } cases[] = {
        {40, 40, "above"},  // inside the unfilled oval
        {21, 21, "below"},  // in the oval's box but outside its outline
        {90, 90, "below"}, {50, 151, "line"}, {50, 160, ""},
        {210, 10, "ring"}, {250, 50, ""},  // the ring's hole
        {500, 500, ""},
    };
    for (const Case& c : cases) {
        const vml::DisplayItem* hit = vml::HitTest(list, c.x, c.y);
        // A miss returns null and is turned into an empty string to match the table. An item
        // without a link would look the same, which is why the shapes tried here all have an href.
        EXPECT_EQ(hit != nullptr ? hit->href : std::string(), c.href) << c.x << "," << c.y;
    }
}

// The window is 20 by 30 pixels, and dx,dy is the page point at its top left corner. The page
// point tested is therefore the sum: 90 + 15 = 105 lies inside the rect's 100 to 150, while 151 +
// 5 = 156 is past it and shows the white ground. The 4px line covers 298 to 302, so 290 + 10 = 300
// is on it.
TEST(VmlDisplayListTest, AWindowOfThePageDrawsWhatMeetsIt) {
    const vml::DisplayList list = ListOf(
        "<v:rect fillcolor=red stroked=f style='left:100px;top:100px;width:50px;height:50px'/>"
        "<v:line from='0,300' to='400,300' strokecolor=blue strokeweight='4px'/>");
    struct Case {
        double dx, dy;
        int x, y;
        std::uint32_t pixel;
    } cases[] = {
        {90, 90, 15, 15, 0xFF0000},   {140, 140, 5, 5, 0xFF0000},    // a corner of it in view
        {151, 151, 5, 5, 0xFFFFFF},   {200, 290, 10, 10, 0x0000FF},  // the line across
        {380, 280, 10, 20, 0x0000FF},                                // its far end
        {500, 500, 5, 5, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        const vml::RenderedPage page(list, 20, 30, c.dx, c.dy);
        EXPECT_EQ(page.Pixel(c.x, c.y), c.pixel) << c.dx << "," << c.dy;
    }
}

// A page of every element but text, whose SVG form is kept as a golden file.
constexpr const char* kSamplePage =
    "<v:group style='position:absolute;left:10px;top:10px;width:300px;height:200px' "
    "coordsize='300,200'>"
    "<v:rect style='left:0;top:0;width:300;height:200' fillcolor='#eef2f8' strokecolor='#8a96a8'/>"
    "<v:roundrect arcsize='0.3' style='left:20;top:20;width:80;height:50' fillcolor='#4f81bd' "
    "strokecolor='navy' strokeweight='2px'/>"
    "<v:oval style='left:130;top:20;width:60;height:60' filled='f' stroked='t' strokecolor='Red' "
    "fillcolor='Red' strokeweight='%3pt'/>"
    "<v:shape coordsize='100,100' style='left:210;top:20;width:70;height:60' fillcolor='yellow' "
    "path='m50,0l100,100,0,100xe'><v:fill opacity='0.5'/></v:shape>"
    "<v:line from='20,120' to='200,120'><v:stroke weight='3px' dashstyle='dash' "
    "endarrow='block' color='green'/></v:line>"
    "<v:polyline points='20,180 60,140 100,180 140,140' filled='f' strokecolor='#963'/>"
    "<v:shape coordsize='40,40' style='left:230;top:130;width:40;height:40' fillcolor='#c0504d' "
    "path='al20,20,20,20,0,270 l20,20 xe'/>"
    "</v:group>";

// The golden file guards the exact text of the SVG, and the rendering guards its meaning: an
// independent renderer must draw from it what our own painting of the same list shows. A
// deliberate change to the SVG form needs the golden file updated as well.
TEST(VmlDisplayListTest, TheSvgFormMatchesItsGoldenAndRsvgDrawsItAsWeDo) {
    const vml::DisplayList list = ListOf(kSamplePage);
    const std::string svg = vml::DisplayListSvg(list);
    const std::string golden = tarvex_test::SourcePath("outside/browser/tests/data/vml_sample.svg");
    std::ifstream in(golden, std::ios::binary);
    std::stringstream expected;
    expected << in.rdbuf();
    // Not fatal, so the pixel comparison still runs and tells whether a changed text also changed
    // the drawing. The message holds the whole new SVG. A golden file that cannot be opened reads
    // as empty and fails here too.
    EXPECT_EQ(svg, expected.str()) << "the SVG form changed: " << svg;

    tarvex_test::TempFolder folder("tarvex-vml-svg");
    const std::string svgFile = folder.Write("sample.svg", svg);
    const std::string png = folder.File("sample.png");
    // The white background matches the ground our renderer starts from; without it the uncovered
    // parts of the PNG would be transparent. The quotes keep a path with spaces in one piece.
    const std::string command = "rsvg-convert -b white -o '" + png + "' '" + svgFile + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << "rsvg-convert (librsvg2-bin) is needed";
    tarvex::DecodedImage theirs;
    ASSERT_EQ(tarvex::LoadImageFile(png, &theirs), tarvex::ImageError::None);
    // Our page takes its size from the converted picture, so both can be walked with the same x
    // and y.
    const vml::RenderedPage ours(list, theirs.width, theirs.height, 0, 0);
    ASSERT_TRUE(ours.Ok());
    int differing = 0;
    for (int y = 0; y < theirs.height; ++y)
        for (int x = 0; x < theirs.width; ++x) {
            const std::uint32_t a = ours.Pixel(x, y);
            const std::uint32_t b = theirs.pixels[static_cast<std::size_t>(y) * theirs.width + x];
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                             static_cast<int>((b >> shift) & 0xFF)) > 64) {
                    // A pixel counts once, however many of its channels are off by more than 64 of
                    // 255; the break ends the walk over blue, green and red. Alpha, in the top
                    // byte, is not compared.
                    ++differing;
                    break;
                }
        }
    // Edges are antialiased a little differently; shapes, colours and places must agree.
    EXPECT_LT(differing, theirs.width * theirs.height / 100) << differing << " pixels differ";
}

}  // namespace vml_display_list_test
