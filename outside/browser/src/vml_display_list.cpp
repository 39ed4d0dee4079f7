/*
 * Turns a parsed VML/HTML page tree into a flat list of paths, pictures, text and invisible link
 * areas in page pixels, in the order they are to be painted. Building a ListBuilder first indexes
 * shapetypes and image maps by name, so that elements can refer to ones that come later in the
 * page. Walk then descends the tree, carrying the current coordinate space and the inherited link,
 * and hands each drawn element to Shape or Picture, which append finished items. A last pass over
 * the list sets each item's bounds and grows the page's extent. The tree is only read, and the
 * index holds plain pointers into it, so it has to stay alive and unchanged during the build.
 */
#include "vml_display_list.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/paths.h"
#include "vml_local_path.h"
#include "vml_text_layout.h"

namespace {

using vml::DisplayItem;
using vml::Node;
using vml::PathOp;
using vml::PathPart;

// Page pixels from a coordinate space: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    // The defaults are the identity, so Affine{} is page space itself and is what the walk starts
    // from.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    // Chains read right to left: in A.Then(B).Then(C) a point meets C first and A last.
    // Translate(10, 0).Then(Scale(2, 2)) takes x = 3 to 2 * 3 + 10 = 16, where the opposite order
    // would give 26.
    Affine Then(const Affine& inner) const {  // this applied after `inner`
        return Affine{a * inner.a + c * inner.b,     b * inner.a + d * inner.b,
                      a * inner.c + c * inner.d,     b * inner.c + d * inner.d,
                      a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
    }
    // The inputs are taken by value, so the outputs may be the same variables that held x and y.
    // Transform relies on this to map points in place.
    void Apply(double x, double y, double* ox, double* oy) const {
        *ox = a * x + c * y + e;
        *oy = b * x + d * y + f;
    }
    static Affine Translate(double x, double y) { return Affine{1, 0, 0, 1, x, y}; }
    static Affine Scale(double x, double y) { return Affine{x, 0, 0, y, 0, 0}; }
    // Moves the centre to the origin, turns, and moves back. With y growing downwards a positive
    // angle turns clockwise on the screen: 90 degrees about the origin takes (1, 0) to (0, 1).
    static Affine RotateAbout(double degrees, double cx, double cy) {
        const double r = degrees * 3.14159265358979323846 / 180;
        const double cs = std::cos(r), sn = std::sin(r);
        return Translate(cx, cy).Then(Affine{cs, sn, -sn, cs, 0, 0}).Then(Translate(-cx, -cy));
    }
};

// An element's placement in its parent's coordinates. Several callers fill it by position, as in
// Box{left, top, width, height, false, 0}, so the order of the fields must not change.
struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    bool hidden = false;
    double rotation = 0;
    bool flipX = false;
    bool flipY = false;
};

// The finite check keeps infinities and NaN out of the transforms, where one bad value would
// spread to each point mapped through them.
double LengthOr(const std::string& text, double fallback) {
    double v = 0;
    return vml::ParseLength(text, &v) && std::isfinite(v) ? v : fallback;
}

Box BoxOf(const Node& node) {
    Box box;
    const std::string* style = node.Attribute("style");
    // Without a style the box is empty, at the origin and visible, so the element is still drawn
    // if its geometry comes from other attributes.
    if (style == nullptr) return box;
    // Position and margin add up: a left of 10 with a margin-left of 5 puts the box at 15.
    box.left = LengthOr(vml::StyleValue(*style, "left"), 0) +
               LengthOr(vml::StyleValue(*style, "margin-left"), 0);
    box.top = LengthOr(vml::StyleValue(*style, "top"), 0) +
              LengthOr(vml::StyleValue(*style, "margin-top"), 0);
    box.width = LengthOr(vml::StyleValue(*style, "width"), 0);
    box.height = LengthOr(vml::StyleValue(*style, "height"), 0);
    box.rotation = LengthOr(vml::StyleValue(*style, "rotation"), 0);
    const std::string flip = vml::StyleValue(*style, "flip");
    // Searching for the letters accepts "x", "y" and both together in either order.
    box.flipX = flip.find('x') != std::string::npos;
    box.flipY = flip.find('y') != std::string::npos;
    const std::string visibility = vml::StyleValue(*style, "visibility");
    const std::string display = vml::StyleValue(*style, "display");
    box.hidden = visibility == "hidden" || display == "none";
    return box;
}

// The parent's space with the box's flip (applied first) and rotation about its centre.
Affine Placed(const Affine& parent, const Box& box) {
    const double cx = box.left + box.width / 2, cy = box.top + box.height / 2;
    Affine placed = parent;
    // The rotation is chained before the flip and therefore acts after it. Swapping the two would
    // turn a shape flipped on one axis the opposite way.
    if (box.rotation != 0) placed = placed.Then(Affine::RotateAbout(box.rotation, cx, cy));
    // Scaling by -1 about the centre mirrors the box onto itself: in a box from 10 to 30 the
    // centre is 20, so x = 10 lands on 30.
    if (box.flipX || box.flipY)
        placed = placed.Then(Affine::Translate(cx, cy))
                     .Then(Affine::Scale(box.flipX ? -1 : 1, box.flipY ? -1 : 1))
                     .Then(Affine::Translate(-cx, -cy));
    return placed;
}

// A pair "x,y" (either number may carry a unit); `fallback` for each missing one.
void Pair(const std::string* text, double fx, double fy, double* x, double* y) {
    *x = fx;
    *y = fy;
    // The outputs already hold the fallbacks here, so callers may pass uninitialised variables and
    // an absent attribute.
    if (text == nullptr) return;
    const std::vector<double> v = vml::ParseNumberList(*text, 2);
    if (!v.empty()) *x = v[0];
    if (v.size() > 1) *y = v[1];
}

// The inner coordinate space of a group or shape: its box, coordsize and coordorigin.
Affine InnerSpace(const Node& node, const Box& box, const Node* type) {
    // Size and origin fall back to the shapetype independently, so a shape can set its own
    // coordsize and still take the type's coordorigin.
    const std::string* size = node.Attribute("coordsize");
    if (size == nullptr && type != nullptr) size = type->Attribute("coordsize");
    const std::string* origin = node.Attribute("coordorigin");
    if (origin == nullptr && type != nullptr) origin = type->Attribute("coordorigin");
    double cw = 1000, ch = 1000, ox = 0, oy = 0;
    Pair(size, 1000, 1000, &cw, &ch);
    Pair(origin, 0, 0, &ox, &oy);
    // A zero size would divide by zero below. Negative sizes pass through and mirror the contents.
    if (cw == 0) cw = 1;
    if (ch == 0) ch = 1;
    // Subtracts the origin, scales coordsize units to the box, then moves to the box's corner.
    // With left 50, width 200, coordsize 1000 and origin 0, an inner x of 500 becomes 500 * 0.2 +
    // 50 = 150.
    return Affine::Translate(box.left, box.top)
        .Then(Affine::Scale(box.width / cw, box.height / ch))
        .Then(Affine::Translate(-ox, -oy));
}

// Looks at direct children only and returns the first match. The pointer is borrowed from the
// tree.
const Node* Child(const Node& node, std::string_view name) {
    for (const auto& child : node.children)
        if (child->name == name) return child.get();
    return nullptr;
}

// An attribute that is present on the node wins even when its value is empty; the shapetype is
// asked only when the node lacks it altogether.
const std::string* AttributeOf(const Node& node, const Node* type, std::string_view name) {
    const std::string* value = node.Attribute(name);
    if (value == nullptr && type != nullptr) value = type->Attribute(name);
    return value;
}

// The node's child replaces the shapetype's child as a whole, with no merging of attributes. A
// shape whose own stroke child sets only a weight therefore loses the dashstyle of its type's
// stroke child.
const Node* ChildOf(const Node& node, const Node* type, std::string_view name) {
    const Node* child = Child(node, name);
    if (child == nullptr && type != nullptr) child = Child(*type, name);
    return child;
}

// Gives alternating dash and gap lengths in pixels, or an empty list for a solid line. The style
// is either a name from the table, in any letter case, or a list of numbers; both count in
// multiples of the stroke width.
std::vector<double> DashPattern(const std::string& style, double width) {
    struct Named {
        const char* name;
        std::vector<double> pattern;
    };
    static const Named kDashes[] = {
        {"solid", {}},
        {"shortdash", {3, 1}},
        {"shortdot", {1, 1}},
        {"shortdashdot", {3, 1, 1, 1}},
        {"shortdashdotdot", {3, 1, 1, 1, 1, 1}},
        {"dot", {1, 3}},
        {"dash", {4, 3}},
        {"longdash", {8, 3}},
        {"dashdot", {4, 3, 1, 3}},
        {"longdashdot", {8, 3, 1, 3}},
        {"longdashdotdot", {8, 3, 1, 3, 1, 3}},
    };
    std::string lower;
    for (char c : style) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<double> pattern;
    bool named = false;
    for (const Named& n : kDashes) {
        if (lower == n.name) {
            pattern = n.pattern;
            named = true;
        }
    }
    if (!named) pattern = vml::ParseNumberList(style, 16);
    double total = 0;
    for (double& v : pattern) {
        // Widths under 1 count as 1 so that hairlines keep a visible pattern: "dash" gives 4, 3 at
        // width 0.5 and 8, 6 at width 2. Negative entries become 0.
        v = std::max(0.0, v) * std::max(1.0, width);
        total += v;
    }
    // A pattern that adds up to nothing or has a dash without its gap is dropped, and the line is
    // drawn solid. "solid" itself arrives here with no entries.
    if (total <= 0 || pattern.size() % 2 != 0) pattern.clear();
    return pattern;
}

// Resolved fill and stroke settings. The initial values are what a shape gets when neither it nor
// its shapetype says otherwise.
struct Paint {
    bool filled = true;
    vml::Rgb fill{0xFF, 0xFF, 0xFF};
    double fillOpacity = 1;
    bool stroked = true;
    vml::Rgb stroke{0, 0, 0};
    double strokeWidth = 1;
    double strokeOpacity = 1;
    std::vector<double> dash;
    std::string startArrow;
    std::string endArrow;
};

// The fill and stroke of a shape: its attributes, its fill and stroke children, then its
// shapetype's. A fill value that is no colour (the state markers) fills white, as none does.
Paint PaintOf(const Node& node, const Node* type, bool fillByDefault) {
    Paint paint;
    // The attribute is read first and then serves as the default for the child's "on" flag, so the
    // child element has the last word. The stroke below follows the same order.
    paint.filled = vml::ParseFlag(AttributeOf(node, type, "filled"), fillByDefault);
    if (const std::string* colour = AttributeOf(node, type, "fillcolor"))
        if (!vml::ParseColour(*colour, &paint.fill)) paint.fill = vml::Rgb{0xFF, 0xFF, 0xFF};
    if (const Node* fill = ChildOf(node, type, "fill")) {
        paint.filled = vml::ParseFlag(fill->Attribute("on"), paint.filled);
        if (const std::string* colour = fill->Attribute("color"))
            if (!vml::ParseColour(*colour, &paint.fill)) paint.fill = vml::Rgb{0xFF, 0xFF, 0xFF};
        if (const std::string* opacity = fill->Attribute("opacity"))
            paint.fillOpacity = vml::ParseOpacity(*opacity, 1);
    }
    paint.stroked = vml::ParseFlag(AttributeOf(node, type, "stroked"), true);
    if (const std::string* colour = AttributeOf(node, type, "strokecolor"))
        vml::ParseColour(*colour, &paint.stroke);
    if (const std::string* weight = AttributeOf(node, type, "strokeweight"))
        paint.strokeWidth = std::max(0.0, LengthOr(*weight, 1));
    std::string dashStyle;
    if (const Node* stroke = ChildOf(node, type, "stroke")) {
        paint.stroked = vml::ParseFlag(stroke->Attribute("on"), paint.stroked);
        if (const std::string* colour = stroke->Attribute("color"))
            vml::ParseColour(*colour, &paint.stroke);
        if (const std::string* weight = stroke->Attribute("weight"))
            paint.strokeWidth = std::max(0.0, LengthOr(*weight, paint.strokeWidth));
        if (const std::string* opacity = stroke->Attribute("opacity"))
            paint.strokeOpacity = vml::ParseOpacity(*opacity, 1);
        if (const std::string* dash = stroke->Attribute("dashstyle")) dashStyle = *dash;
        if (const std::string* arrow = stroke->Attribute("startarrow")) paint.startArrow = *arrow;
        if (const std::string* arrow = stroke->Attribute("endarrow")) paint.endArrow = *arrow;
    }
    // The cap comes before the dash pattern because the dashes are multiples of the final width.
    paint.strokeWidth = std::min(paint.strokeWidth, 1000.0);
    paint.dash = DashPattern(dashStyle, paint.strokeWidth);
    return paint;
}

// Holds the state of one build: the index of named elements, the text measurer and the growing
// list. An instance serves for a single Build call, which moves the list out.
class ListBuilder {
public:
    ListBuilder(const Node& page, std::string pageFolder, std::string exportFolder,
                const vml::PageLimits& limits)
        : m_page(page),
          m_pageFolder(std::move(pageFolder)),
          m_exportFolder(std::move(exportFolder)),
          m_limits(limits) {
        // Runs before the walk because a shape may name a shapetype, or an image a map, that
        // appears further down the page.
        CollectNamed(page);
    }

    vml::DisplayList Build() {
        Walk(m_page, Affine{}, std::string());
        // Bounds are computed once the list is complete, so arrowheads, pictures and link areas go
        // through the same pass as the shapes.
        for (DisplayItem& item : m_list.items) Extend(item);
        return std::move(m_list);
    }

private:
    // Searches the whole tree at any depth. emplace keeps the first entry, so when an id or name
    // is repeated the earliest in document order is used.
    void CollectNamed(const Node& node) {
        for (const auto& child : node.children) {
            if (child->name == "shapetype") {
                if (const std::string* id = child->Attribute("id"))
                    m_types.emplace(*id, child.get());
            } else if (child->name == "map") {
                if (const std::string* name = child->Attribute("name"))
                    m_maps.emplace(*name, child.get());
            }
            CollectNamed(*child);
        }
    }

    // The stacking order of a positioned element among its siblings ("z-index", 0 when none).
    static long ZIndexOf(const Node& node) {
        const std::string* style = node.Attribute("style");
        if (style == nullptr) return 0;
        const std::string z = vml::StyleValue(*style, "z-index");
        // strtol yields 0 for text that is no number, such as "auto", so such elements sort with
        // those that have no z-index. Negative values sort below them.
        return z.empty() ? 0 : std::strtol(z.c_str(), nullptr, 10);
    }

    // Appends the items of all of a node's children. `space` maps the children's coordinates to
    // page pixels, and `href` is the link they inherit. Sorting takes place within one parent, so
    // the contents of a group stay together whatever their own z-index values are.
    void Walk(const Node& node, const Affine& space, const std::string& href) {
        // Siblings draw in the order of their z-index, in document order within one index.
        std::vector<std::pair<long, const Node*>> elements;
        // Text nodes are left out here; text reaches the list through textboxes only.
        for (const auto& owned : node.children)
            if (!owned->IsText()) elements.emplace_back(ZIndexOf(*owned), owned.get());
        std::stable_sort(elements.begin(), elements.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [z, element] : elements) {
            const Node& child = *element;
            const std::string& name = child.name;
            // These are not drawn in their own right. Shapetypes and maps are found through the
            // index, and textbox, fill, stroke, path and imagedata are read by the shape that
            // holds them.
            if (name == "head" || name == "script" || name == "style" || name == "shapetype" ||
                name == "map" || name == "textbox" || name == "fill" || name == "stroke" ||
                name == "path" || name == "imagedata")
                continue;
            if (name == "group") {
                const Box box = BoxOf(child);
                if (box.hidden) continue;
                // The group's box lies in the parent's space while its children use the group's
                // own coordsize, so both transforms are chained. A hidden group is skipped with
                // everything inside it.
                Walk(child, Placed(space, box).Then(InnerSpace(child, box, nullptr)),
                     LinkOf(child, href));
            } else if (name == "shape" || name == "rect" || name == "roundrect" || name == "oval" ||
                       name == "line" || name == "polyline" || name == "image") {
                Shape(child, space, LinkOf(child, href));
            } else if (name == "a") {
                Walk(child, space, LinkOf(child, href));
            } else if (name == "img") {
                Picture(child, space, href);
            } else {
                // A positioned block (a div around a drawing) moves what it holds.
                const Box box = BoxOf(child);
                if (box.hidden) continue;
                const std::string* style = child.Attribute("style");
                const std::string position =
                    style != nullptr ? vml::StyleValue(*style, "position") : std::string();
                const bool placed = position == "absolute" || position == "relative";
                // The offset counts only for absolute and relative positions; otherwise the
                // children keep the parent's space. Only left and top matter here, not the block's
                // size or rotation.
                Walk(child, placed ? space.Then(Affine::Translate(box.left, box.top)) : space,
                     href);
            }
        }
    }

    // The nearest link wins. An empty href does not cancel an inherited one.
    static std::string LinkOf(const Node& node, const std::string& inherited) {
        const std::string* href = node.Attribute("href");
        return href != nullptr && !href->empty() ? *href : inherited;
    }

    static std::string TitleOf(const Node& node) {
        for (const char* name : {"title", "o:title", "alt"})
            if (const std::string* title = node.Attribute(name)) return *title;
        return {};
    }

    // Appends everything one shape draws, bottom to top: its outline, its arrowheads, its picture
    // and its text. `parent` maps the coordinates in which the shape's box is given.
    void Shape(const Node& node, const Affine& parent, const std::string& href) {
        const Box box = BoxOf(node);
        if (box.hidden) return;
        const Node* type = nullptr;
        if (node.name == "shape") {
            if (const std::string* ref = node.Attribute("type")) {
                std::string id = *ref;
                // The reference is written like a fragment, "#id", while the index is keyed by the
                // bare id. An unknown id leaves the shape without a type, on its own attributes
                // and the defaults.
                if (!id.empty() && id.front() == '#') id.erase(0, 1);
                auto found = m_types.find(id);
                if (found != m_types.end()) type = found->second;
            }
        }
        const Affine outer = Placed(parent, box);
        const bool isLine = node.name == "line";
        const bool isPolyline = node.name == "polyline";
        Paint paint = PaintOf(node, type, !isLine);
        std::vector<PathPart> parts;
        if (node.name == "shape") {
            const std::string* path = node.Attribute("path");
            // The shape's own path attribute comes first, then the v attribute of a path child,
            // then the shapetype's path attribute.
            if (path == nullptr) {
                if (const Node* child = ChildOf(node, type, "path")) path = child->Attribute("v");
            }
            if (path == nullptr && type != nullptr) path = type->Attribute("path");
            if (path != nullptr) parts = vml::ParsePath(*path, m_limits.maxPathLength);
            // A shape's path is written in its coordsize units and needs the inner space. The
            // other elements below give their geometry directly in the parent's coordinates, so
            // for them `outer` is enough.
            const Affine inner = outer.Then(InnerSpace(node, box, type));
            for (PathPart& part : parts) Transform(part.ops, inner);
        } else {
            PathPart part;
            if (node.name == "rect" || node.name == "image") {
                Rectangle(part.ops, box.left, box.top, box.width, box.height);
            } else if (node.name == "roundrect") {
                double arc = 0.2;
                if (const std::string* size = node.Attribute("arcsize"))
                    arc = vml::ParseOpacity(*size, 0.2);
                // The arc is a fraction of half the shorter side: a 100 by 50 box with the default
                // 0.2 gets a radius of 0.2 * 50 / 2 = 5, and a fraction of 1 gives fully rounded
                // ends.
                RoundRectangle(part.ops, box, arc * std::min(box.width, box.height) / 2);
            } else if (node.name == "oval") {
                Ellipse(part.ops, box);
            } else if (isLine) {
                double x1, y1, x2, y2;
                Pair(node.Attribute("from"), 0, 0, &x1, &y1);
                Pair(node.Attribute("to"), 10, 10, &x2, &y2);
                part.ops.push_back(Op(PathOp::kMove, x1, y1));
                part.ops.push_back(Op(PathOp::kLine, x2, y2));
            } else if (isPolyline) {
                const std::string* points = node.Attribute("points");
                const std::vector<double> v =
                    points != nullptr ? vml::ParseNumberList(*points, m_limits.maxPathLength)
                                      : std::vector<double>();
                // The bound drops a last number that has no partner, so five numbers make two
                // points.
                for (std::size_t i = 0; i + 1 < v.size(); i += 2)
                    part.ops.push_back(Op(i == 0 ? PathOp::kMove : PathOp::kLine, v[i], v[i + 1]));
            }
            Transform(part.ops, outer);
            parts.push_back(std::move(part));
        }
        const std::string title = TitleOf(node);
        for (const PathPart& part : parts) {
            if (part.ops.empty()) continue;
            DisplayItem item;
            item.kind = DisplayItem::kPath;
            // The operations are copied, not moved, because Arrows reads the parts again after
            // this loop.
            item.path = part.ops;
            item.filled = paint.filled && !part.noFill && !isLine;
            item.fill = paint.fill;
            item.fillOpacity = paint.fillOpacity;
            // A part can switch off its own fill or stroke but not turn on one that the shape
            // lacks. A zero width draws no stroke.
            item.stroked = paint.stroked && !part.noStroke && paint.strokeWidth > 0;
            item.stroke = paint.stroke;
            // The width stays in page pixels: the transforms scale the points of a path, not its
            // stroke.
            item.strokeWidth = paint.strokeWidth;
            item.strokeOpacity = paint.strokeOpacity;
            item.dash = paint.dash;
            item.href = href;
            item.title = title;
            m_list.items.push_back(std::move(item));
        }
        if (paint.stroked && !parts.empty()) Arrows(parts, paint, href, title);

        double l, t, r, b;
        // Picture and text take the upright rectangle around the turned box. A 100 by 50 box
        // rotated by 90 degrees gives them an area 50 wide and 100 high, and the contents
        // themselves are not turned.
        BoundsOf(outer, box, &l, &t, &r, &b);
        const Node* imagedata = ChildOf(node, type, "imagedata");
        const std::string* src = node.name == "image"   ? node.Attribute("src")
                                 : imagedata != nullptr ? imagedata->Attribute("src")
                                                        : nullptr;
        if (src != nullptr) AddPicture(*src, l, t, r - l, b - t, href, title);
        // Unlike fill, stroke and imagedata, the textbox is looked for on the shape alone and not
        // on its shapetype. It is appended last so that the text lies over the outline and the
        // picture.
        if (const Node* textbox = Child(node, "textbox")) {
            DisplayItem text;
            text.kind = DisplayItem::kText;
            text.x = l;
            text.y = t;
            text.width = r - l;
            text.height = b - t;
            text.href = href;
            text.title = title;
            text.runs = vml::LayOutTextbox(*textbox, l, t, r - l, b - t, m_measure);
            if (!text.runs.empty()) m_list.items.push_back(std::move(text));
        }
    }

    // An image of the page (an img element) and the areas of its image map.
    void Picture(const Node& node, const Affine& space, const std::string& href) {
        const Box box = BoxOf(node);
        if (box.hidden) return;
        double width = box.width, height = box.height;
        if (const std::string* w = node.Attribute("width")) width = LengthOr(*w, width);
        if (const std::string* h = node.Attribute("height")) height = LengthOr(*h, height);
        double l, t, r, b;
        BoundsOf(space, Box{box.left, box.top, width, height, false, 0}, &l, &t, &r, &b);
        const std::string link = LinkOf(node, href);
        if (const std::string* src = node.Attribute("src"))
            AddPicture(*src, l, t, r - l, b - t, link, TitleOf(node));
        const std::string* usemap = node.Attribute("usemap");
        if (usemap == nullptr) return;
        std::string name = *usemap;
        if (!name.empty() && name.front() == '#') name.erase(0, 1);
        auto found = m_maps.find(name);
        if (found == m_maps.end()) return;
        // Area coordinates count in page pixels from the image's top left corner and are not
        // scaled to the size at which the image is drawn.
        Areas(*found->second, Affine::Translate(l, t));
    }

    // Appends one invisible item for each area with a link, including areas nested in other
    // elements of the map. Areas with an unknown shape or too few numbers are passed over.
    void Areas(const Node& map, const Affine& at) {
        for (const auto& child : map.children) {
            if (child->name != "area") {
                Areas(*child, at);
                continue;
            }
            const std::string* href = child->Attribute("href");
            const std::string* coords = child->Attribute("coords");
            if (href == nullptr || coords == nullptr) continue;
            std::string shape = "rect";
            if (const std::string* s = child->Attribute("shape")) {
                shape.clear();
                for (char c : *s)
                    shape += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            const std::vector<double> v = vml::ParseNumberList(*coords, m_limits.maxPathLength);
            DisplayItem item;
            item.visible = false;
            if ((shape == "rect" || shape == "rectangle") && v.size() >= 4) {
                // The coordinates are two corners, not a corner and a size: "10,20,50,60" becomes
                // a rectangle at (10, 20), 40 wide and 40 high.
                Rectangle(item.path, v[0], v[1], v[2] - v[0], v[3] - v[1]);
            } else if ((shape == "circle" || shape == "circ") && v.size() >= 3) {
                // Centre and radius become the enclosing square: "30,30,10" gives a box at (20,
                // 20) with sides of 20.
                Ellipse(item.path, Box{v[0] - v[2], v[1] - v[2], 2 * v[2], 2 * v[2], false, 0});
            } else if ((shape == "poly" || shape == "polygon") && v.size() >= 6) {
                for (std::size_t i = 0; i + 1 < v.size(); i += 2)
                    item.path.push_back(Op(i == 0 ? PathOp::kMove : PathOp::kLine, v[i], v[i + 1]));
                item.path.push_back(Op(PathOp::kClose, 0, 0));
            } else {
                continue;
            }
            Transform(item.path, at);
            item.href = *href;
            item.title = TitleOf(*child);
            m_list.items.push_back(std::move(item));
        }
    }

    // Appends the item even when no picture can be loaded. It then has no `picture`, but keeps its
    // rectangle, link and title.
    void AddPicture(const std::string& src, double x, double y, double width, double height,
                    const std::string& href, const std::string& title) {
        const std::string file = PictureFile(src);
        DisplayItem item;
        item.kind = DisplayItem::kImage;
        item.x = x;
        item.y = y;
        item.width = width;
        item.height = height;
        item.href = href;
        item.title = title;
        if (!file.empty()) {
            auto picture = std::make_shared<tarvex::DecodedImage>();
            if (tarvex::LoadImageFile(file, picture.get()) == tarvex::ImageError::None &&
                picture->width > 0 && picture->height > 0) {
                item.picture = std::move(picture);
                item.pictureFile = file;
            }
        }
        m_list.items.push_back(std::move(item));
    }

    // A picture of the export folder named relative to the page; empty for any other.
    std::string PictureFile(const std::string& src) const {
        std::string relative = tarvex::native_path(src);
        // Refuses absolute paths, and with the colon also URLs with a scheme and paths with a
        // drive letter.
        if (relative.empty() || relative.front() == '/' || relative.find(':') != std::string::npos)
            return {};
        std::error_code error;
        // canonical resolves ".." and symbolic links and fails for a file that does not exist. The
        // folder test below has to see this resolved path: a name such as "../images/a.png" is
        // accepted if it ends up within the export folder, and a link that leads out of it is not.
        const std::filesystem::path file =
            std::filesystem::canonical(tarvex::join_path(m_pageFolder, relative), error);
        if (error || !std::filesystem::is_regular_file(file, error)) return {};
        return vml::IsInside(file.string(), m_exportFolder) ? file.string() : std::string();
    }

    void Arrows(const std::vector<PathPart>& parts, const Paint& paint, const std::string& href,
                const std::string& title) {
        // The ends of the stroked outline: its first segment and its last.
        std::vector<std::pair<double, double>> points;
        for (const PathPart& part : parts)
            for (const PathOp& op : part.ops) {
                if (op.kind == PathOp::kMove || op.kind == PathOp::kLine)
                    points.emplace_back(op.p[0], op.p[1]);
                else if (op.kind == PathOp::kCurve) {
                    points.emplace_back(op.p[2], op.p[3]);
                    points.emplace_back(op.p[4], op.p[5]);
                }
            }
        if (points.size() < 2) return;
        if (!paint.startArrow.empty() && paint.startArrow != "none")
            Arrow(points[0], points[1], paint.startArrow, paint, href, title);
        if (!paint.endArrow.empty() && paint.endArrow != "none")
            Arrow(points.back(), points[points.size() - 2], paint.endArrow, paint, href, title);
    }

    // Builds one arrowhead at `tip`, pointing away from `from`, in the stroke's colour.
    void Arrow(std::pair<double, double> tip, std::pair<double, double> from,
               const std::string& kind, const Paint& paint, const std::string& href,
               const std::string& title) {
        double dx = tip.first - from.first, dy = tip.second - from.second;
        const double length = std::hypot(dx, dy);
        // Two equal points give no direction, and the division below would yield NaN.
        if (length == 0) return;
        dx /= length;
        dy /= length;
        // The head is three stroke widths long but at least 6 pixels: width 1 gives 6, width 4
        // gives 12.
        const double size = std::max(6.0, paint.strokeWidth * 3);
        // (bx, by) is the middle of the head's base and (nx, ny) is half the base, square to the
        // line. For a line from (0, 0) to (100, 0) of width 1 the base middle is (94, 0) and its
        // corners are (94, 3) and (94, -3).
        const double bx = tip.first - dx * size, by = tip.second - dy * size;
        const double nx = -dy * size / 2, ny = dx * size / 2;
        DisplayItem item;
        item.stroke = paint.stroke;
        item.fill = paint.stroke;
        item.strokeWidth = paint.strokeWidth;
        item.href = href;
        item.title = title;
        // The oval and the diamond are centred on the tip and so reach half their size past the
        // end of the line; the other kinds stop at it.
        if (kind == "oval") {
            Ellipse(item.path,
                    Box{tip.first - size / 2, tip.second - size / 2, size, size, false, 0});
            item.filled = true;
        } else if (kind == "diamond") {
            item.path = {Op(PathOp::kMove, tip.first + dx * size / 2, tip.second + dy * size / 2),
                         Op(PathOp::kLine, tip.first + nx, tip.second + ny),
                         Op(PathOp::kLine, tip.first - dx * size / 2, tip.second - dy * size / 2),
                         Op(PathOp::kLine, tip.first - nx, tip.second - ny),
                         Op(PathOp::kClose, 0, 0)};
            item.filled = true;
        } else if (kind == "open") {
            // Two barbs meeting at the tip, left unclosed and stroked rather than filled.
            item.path = {Op(PathOp::kMove, bx + nx, by + ny),
                         Op(PathOp::kLine, tip.first, tip.second),
                         Op(PathOp::kLine, bx - nx, by - ny)};
            item.stroked = true;
        } else {  // block, classic and any other kind
            item.path = {Op(PathOp::kMove, tip.first, tip.second),
                         Op(PathOp::kLine, bx + nx, by + ny), Op(PathOp::kLine, bx - nx, by - ny),
                         Op(PathOp::kClose, 0, 0)};
            item.filled = true;
        }
        m_list.items.push_back(std::move(item));
    }

    // Sets the first pair of coordinates only, which is enough for moves and lines. The zeros
    // passed with kClose are placeholders that Transform and Extend skip.
    static PathOp Op(PathOp::Kind kind, double x, double y) {
        PathOp op;
        op.kind = kind;
        op.p[0] = x;
        op.p[1] = y;
        return op;
    }

    static void Rectangle(std::vector<PathOp>& ops, double x, double y, double w, double h) {
        ops.push_back(Op(PathOp::kMove, x, y));
        ops.push_back(Op(PathOp::kLine, x + w, y));
        ops.push_back(Op(PathOp::kLine, x + w, y + h));
        ops.push_back(Op(PathOp::kLine, x, y + h));
        ops.push_back(Op(PathOp::kClose, 0, 0));
    }

    // Appends a quarter ellipse from (x0, y0) to (x1, y1) as one cubic curve, where (cx, cy) is
    // the corner at which the two end tangents meet. The current point must already be (x0, y0),
    // as the curve does not store its start.
    static void Corner(std::vector<PathOp>& ops, double x0, double y0, double cx, double cy,
                       double x1, double y1) {
        // The usual factor for a circle, 4/3 * (sqrt(2) - 1). From (10, 0) to (0, 10) with the
        // corner at (10, 10) the control points are (10, 5.52) and (5.52, 10).
        constexpr double k = 0.5522847498;
        PathOp op;
        op.kind = PathOp::kCurve;
        op.p[0] = x0 + k * (cx - x0);
        op.p[1] = y0 + k * (cy - y0);
        op.p[2] = x1 + k * (cx - x1);
        op.p[3] = y1 + k * (cy - y1);
        op.p[4] = x1;
        op.p[5] = y1;
        ops.push_back(op);
    }

    static void RoundRectangle(std::vector<PathOp>& ops, const Box& b, double r) {
        const double x = b.left, y = b.top, w = b.width, h = b.height;
        // Beyond half the shorter side neighbouring corners would overlap. fabs keeps the upper
        // limit from going below 0 for negative sizes, which std::clamp does not allow.
        r = std::clamp(r, 0.0, std::min(std::fabs(w), std::fabs(h)) / 2);
        ops.push_back(Op(PathOp::kMove, x + r, y));
        ops.push_back(Op(PathOp::kLine, x + w - r, y));
        Corner(ops, x + w - r, y, x + w, y, x + w, y + r);
        ops.push_back(Op(PathOp::kLine, x + w, y + h - r));
        Corner(ops, x + w, y + h - r, x + w, y + h, x + w - r, y + h);
        ops.push_back(Op(PathOp::kLine, x + r, y + h));
        Corner(ops, x + r, y + h, x, y + h, x, y + h - r);
        ops.push_back(Op(PathOp::kLine, x, y + r));
        Corner(ops, x, y + r, x, y, x + r, y);
        ops.push_back(Op(PathOp::kClose, 0, 0));
    }

    static void Ellipse(std::vector<PathOp>& ops, const Box& b) {
        const double cx = b.left + b.width / 2, cy = b.top + b.height / 2;
        const double rx = b.width / 2, ry = b.height / 2;
        // Starts at the rightmost point and runs down, left, up and back in four quarters, each
        // beginning where the last one ended.
        ops.push_back(Op(PathOp::kMove, cx + rx, cy));
        Corner(ops, cx + rx, cy, cx + rx, cy + ry, cx, cy + ry);
        Corner(ops, cx, cy + ry, cx - rx, cy + ry, cx - rx, cy);
        Corner(ops, cx - rx, cy, cx - rx, cy - ry, cx, cy - ry);
        Corner(ops, cx, cy - ry, cx + rx, cy - ry, cx + rx, cy);
        ops.push_back(Op(PathOp::kClose, 0, 0));
    }

    // Maps the points in place. Moving the control points of a cubic curve by an affine transform
    // moves the whole curve exactly, so rotated and flipped shapes need no new curves.
    static void Transform(std::vector<PathOp>& ops, const Affine& space) {
        for (PathOp& op : ops) {
            // A curve holds three points, a close none, and a move or line one.
            const int points = op.kind == PathOp::kCurve ? 3 : op.kind == PathOp::kClose ? 0 : 1;
            for (int i = 0; i < points; ++i)
                space.Apply(op.p[2 * i], op.p[2 * i + 1], &op.p[2 * i], &op.p[2 * i + 1]);
        }
    }

    // Maps all four corners, since after a rotation any of them can be the outermost. Taking
    // minimum and maximum also puts the edges in order for flipped boxes and negative sizes.
    static void BoundsOf(const Affine& space, const Box& box, double* l, double* t, double* r,
                         double* b) {
        const double xs[] = {box.left, box.left + box.width};
        const double ys[] = {box.top, box.top + box.height};
        *l = *t = 1e300;
        *r = *b = -1e300;
        for (double x : xs)
            for (double y : ys) {
                double px, py;
                space.Apply(x, y, &px, &py);
                *l = std::min(*l, px);
                *t = std::min(*t, py);
                *r = std::max(*r, px);
                *b = std::max(*b, py);
            }
    }

    // The item's bounds, and the page's extent grown to hold them.
    void Extend(DisplayItem& item) {
        double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
        auto grow = [&](double x, double y) {
            // One broken coordinate is ignored here so that it cannot spoil the bounds of the item
            // or the extent of the page.
            if (!std::isfinite(x) || !std::isfinite(y)) return;
            l = std::min(l, x);
            t = std::min(t, y);
            r = std::max(r, x);
            b = std::max(b, y);
        };
        for (const PathOp& op : item.path) {
            const int points = op.kind == PathOp::kCurve ? 3 : op.kind == PathOp::kClose ? 0 : 1;
            for (int i = 0; i < points; ++i) grow(op.p[2 * i], op.p[2 * i + 1]);
        }
        if (item.kind != DisplayItem::kPath) {
            grow(item.x, item.y);
            grow(item.x + item.width, item.y + item.height);
            // Runs are measured as well as the box because text can reach beyond it. The bottom
            // allows a full pixel size below the baseline to make room for descenders.
            for (const vml::TextRun& run : item.runs) {
                grow(run.x, run.y);
                grow(run.x + run.width, run.baseline + run.pixelSize);
            }
        }
        if (l > r) return;  // nothing drawn: bounds stay empty
        // Curves stay inside their control points; a stroke reaches half its width out, an
        // arrow's mitre a little more.
        const double margin = item.stroked ? item.strokeWidth * 2 + 1 : 1;
        // The bounds are deliberately generous: a stroke of width 4 adds 9 on each side, and an
        // item without a stroke adds 1.
        item.boundLeft = l - margin;
        item.boundTop = t - margin;
        item.boundRight = r + margin;
        item.boundBottom = b + margin;
        const double half = item.stroked ? item.strokeWidth / 2 : 0;
        // The extent takes only half the stroke: a right edge at 100 with a stroke of 4 needs a
        // width of 102. It grows right and down only, so items at negative positions do not widen
        // the page, and the limit of 1e6 keeps a stray coordinate from making it enormous.
        m_list.width = std::max(m_list.width, std::min(r + half, 1e6));
        m_list.height = std::max(m_list.height, std::min(b + half, 1e6));
    }

    const Node& m_page;
    std::string m_pageFolder;
    std::string m_exportFolder;
    vml::PageLimits m_limits;
    // Both maps point to nodes owned by the page tree, keyed by bare name without the leading "#".
    std::map<std::string, const Node*> m_types;
    std::map<std::string, const Node*> m_maps;
    vml::TextMeasurer m_measure;
    vml::DisplayList m_list;
};

}  // namespace

namespace vml {

DisplayList BuildDisplayList(const Node& page, const std::string& pageFolder,
                             const std::string& exportFolder, const PageLimits& limits) {
    return ListBuilder(page, pageFolder, exportFolder, limits).Build();
}

}  // namespace vml
