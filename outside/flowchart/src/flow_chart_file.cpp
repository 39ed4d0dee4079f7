// The chart file, written and read with TinyXML. A read builds a whole new chart first and
// swaps it in only when every part of the file was good.
#include "flowchart/flow_chart_file.h"

#include <tinyxml.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "flowchart/flow_chart_pictures.h"
#include "platform/codepage.h"
#include "platform/modules.h"

namespace flowchart {

namespace {

// Turns a chart into one XML document and back, the Put helpers and the readers mirroring each
// other, so an attribute changed on one side needs its match on the other. ChartToXml numbers
// boxes and arrows with a fresh ref, and arrows and groups point at them by it; ReadChart
// therefore takes boxes first, then arrows, then groups, and looks each ref up in its maps. A bad
// value makes a reader return false, and that answer travels up to ChartFromXml, the one place
// that changes the caller's chart. SaveChartFile and LoadChartFile put the disk around these two.
constexpr const char* kFormat = "tarvex-flowchart";
// ReadChart accepts exactly this number, so raising it shuts out files already written unless the
// check there is widened too.
constexpr int kVersion = 1;

// The mask keeps the low 24 bits, so the stored number is never negative and stays within the
// range that Colour accepts. Pure red, RGB(255, 0, 0), is written as 255 because red sits in the
// lowest byte.
void PutColour(TiXmlElement& e, const char* name, COLORREF c) {
    e.SetAttribute(name, static_cast<int>(c & 0xFFFFFF));
}

// An empty text leaves no attribute at all, which loses nothing because Text gives an empty string
// for a missing one.
void PutText(TiXmlElement& e, const char* name, const std::string& ansi) {
    if (!ansi.empty()) e.SetAttribute(name, tarvex::to_utf8(ansi));
}

void PutRect(TiXmlElement& e, const RECT& r) {
    e.SetAttribute("l", r.left);
    e.SetAttribute("t", r.top);
    e.SetAttribute("r", r.right);
    e.SetAttribute("b", r.bottom);
}

void PutFont(TiXmlElement& parent, const ChartFont& f) {
    TiXmlElement e("Font");
    e.SetAttribute("name", tarvex::to_utf8(f.name));
    e.SetDoubleAttribute("size", f.size);
    e.SetAttribute("weight", f.weight);
    e.SetAttribute("charset", f.charset);
    e.SetAttribute("italic", f.italic ? 1 : 0);
    e.SetAttribute("underline", f.underline ? 1 : 0);
    e.SetAttribute("strike", f.strikethrough ? 1 : 0);
    // InsertEndChild puts a copy into the parent, so the local element may go out of scope, but
    // whatever is set on it after this call would not reach the document. The same order holds
    // wherever an element is built here.
    parent.InsertEndChild(e);
}

// A value: its kind and its text; objects and omitted values are not stored.
bool PutValue(TiXmlElement& e, const COleVariant& v) {
    LONG l = 0;
    long long ll = 0;
    double d = 0;
    bool b = false;
    std::string t;
    // The kind is written as its VT number, and ReadValue must know every kind stored here. On
    // false nothing has been set on the element, and the callers then drop it.
    switch (v.vt()) {
        case VT_EMPTY:
            e.SetAttribute("vt", VT_EMPTY);
            return true;
        case VT_BOOL:
            v.ToBool(&b);
            e.SetAttribute("vt", VT_BOOL);
            e.SetAttribute("v", b ? 1 : 0);
            return true;
        case VT_I4:
            v.ToLong(&l);
            e.SetAttribute("vt", VT_I4);
            e.SetAttribute("v", l);
            return true;
        case VT_I8:
            v.ToInt64(&ll);
            e.SetAttribute("vt", VT_I8);
            // Goes out as text because the integer overload of SetAttribute takes an int, which
            // could not hold a value such as 5000000000.
            e.SetAttribute("v", std::to_string(ll));
            return true;
        case VT_R8:
            v.ToDouble(&d);
            e.SetAttribute("vt", VT_R8);
            e.SetDoubleAttribute("v", d);
            return true;
        case VT_BSTR:
            v.ToText(&t);
            e.SetAttribute("vt", VT_BSTR);
            // Written even when empty, unlike in PutText; the kind in vt is what tells an empty
            // text from an empty value.
            e.SetAttribute("v", tarvex::to_utf8(t));
            return true;
        default:
            return false;
    }
}

void PutSettings(TiXmlElement& parent, const Settings& settings) {
    for (const auto& [key, value] : settings.All()) {
        TiXmlElement e("S");
        e.SetAttribute("id", key.first);
        // Index 0 is left out to keep the common case short, and ReadSettings puts the 0 back as
        // its fallback.
        if (key.second != 0) e.SetAttribute("i", key.second);
        // A setting whose value cannot be stored is skipped whole, id included, so the reader
        // never meets an S without a kind.
        if (PutValue(e, value)) parent.InsertEndChild(e);
    }
}

// ---- reading ----

bool Int(const TiXmlElement& e, const char* name, int* out) {
    return e.QueryIntAttribute(name, out) == TIXML_SUCCESS;
}

// The fallback is for a missing attribute only. One that is present but is not a number still
// fails, so a damaged file is refused and not quietly filled with defaults.
bool IntOr(const TiXmlElement& e, const char* name, int fallback, int* out) {
    if (e.Attribute(name) == nullptr) {
        *out = fallback;
        return true;
    }
    return Int(e, name, out);
}

// Reading into a signed int lets a negative number be seen and refused before the cast would turn
// it into a large colour. On false the target keeps its old value.
bool Colour(const TiXmlElement& e, const char* name, COLORREF fallback, COLORREF* out) {
    int v = 0;
    if (!IntOr(e, name, static_cast<int>(fallback), &v) || v < 0 || v > 0xFFFFFF) return false;
    *out = static_cast<COLORREF>(v);
    return true;
}

std::string Text(const TiXmlElement& e, const char* name) {
    const char* t = e.Attribute(name);
    return t != nullptr ? tarvex::from_utf8(t) : std::string();
}

// All four sides are required and go through locals, so the caller's rectangle changes only when
// each of them was read.
bool ReadRect(const TiXmlElement& e, RECT* r) {
    int l = 0, t = 0, rr = 0, b = 0;
    if (!Int(e, "l", &l) || !Int(e, "t", &t) || !Int(e, "r", &rr) || !Int(e, "b", &b)) return false;
    *r = RECT{l, t, rr, b};
    return true;
}

// A missing Font element counts as success and leaves the font as it was. With an element, a
// missing size keeps the size already in the font, while a missing name clears the name; nothing
// is assigned until every number has passed its check.
bool ReadFont(const TiXmlElement* e, ChartFont* f) {
    if (e == nullptr) return true;
    int weight = 400, charset = 1, italic = 0, underline = 0, strike = 0;
    double size = f->size;
    if (e->Attribute("size") != nullptr && e->QueryDoubleAttribute("size", &size) != TIXML_SUCCESS)
        return false;
    if (!IntOr(*e, "weight", 400, &weight) || !IntOr(*e, "charset", 1, &charset) ||
        !IntOr(*e, "italic", 0, &italic) || !IntOr(*e, "underline", 0, &underline) ||
        !IntOr(*e, "strike", 0, &strike))
        return false;
    // The size test is written as a negated range so that a NaN, for which both comparisons are
    // false, is refused as well.
    if (!(size > 0 && size <= 1000) || weight < 0 || weight > 1000 || charset < 0 || charset > 255)
        return false;
    f->name = Text(*e, "name");
    f->size = size;
    f->weight = weight;
    f->charset = charset;
    f->italic = italic != 0;
    f->underline = underline != 0;
    f->strikethrough = strike != 0;
    return true;
}

bool ReadValue(const TiXmlElement& e, COleVariant* out) {
    int vt = 0;
    if (!Int(e, "vt", &vt)) return false;
    const char* v = e.Attribute("v");
    switch (vt) {
        case VT_EMPTY:
            *out = COleVariant();
            return true;
        case VT_BOOL:
        case VT_I4: {
            int n = 0;
            if (!Int(e, "v", &n)) return false;
            *out = vt == VT_BOOL ? COleVariant::Bool(n != 0) : COleVariant(n);
            return true;
        }
        case VT_I8: {
            // An empty text has to be refused here: strtoll would return 0 with end on the
            // terminator, which the check below would take for a complete number.
            if (v == nullptr || *v == '\0') return false;
            char* end = nullptr;
            // strtoll sets errno on overflow but does not reset it on success, so an old error
            // would otherwise make a good number fail.
            errno = 0;
            const long long n = std::strtoll(v, &end, 10);
            if (errno != 0 || *end != '\0') return false;
            *out = COleVariant::Int64(n);
            return true;
        }
        case VT_R8: {
            double d = 0;
            if (e.QueryDoubleAttribute("v", &d) != TIXML_SUCCESS) return false;
            *out = COleVariant(d);
            return true;
        }
        case VT_BSTR:
            *out = COleVariant(v != nullptr ? tarvex::from_utf8(v) : std::string());
            return true;
        default:
            return false;
    }
}

bool ReadSettings(const TiXmlElement& parent, Settings* settings) {
    size_t count = 0;
    // Looks at direct children named S only, so the settings of a box or arrow can sit beside its
    // Font, Tag and P elements.
    for (const TiXmlElement* s = parent.FirstChildElement("S"); s != nullptr;
         s = s->NextSiblingElement("S")) {
        if (++count > kMaxSettingsPerItem) return false;
        int id = 0, index = 0;
        COleVariant value;
        if (!Int(*s, "id", &id) || !IntOr(*s, "i", 0, &index) || !ReadValue(*s, &value))
            return false;
        settings->Put(id, index, value);
    }
    return true;
}

// The deepest nesting of elements, counted before TinyXML (which recurses) sees the text;
// comments, declarations and CDATA count as one level too, so the count is never lower.
int NestingOf(std::string_view xml) {
    // For the text <a><b/></a> the depth goes 1, 2, 1, 0 and the answer is 2. Nothing takes a
    // declaration's level back, so output of ChartToXml, with its declaration, FlowChart, Boxes,
    // Box and S, comes to 5, and kMaxChartNesting must not be set below that.
    int depth = 0, deepest = 0;
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // text.
    for (size_t i = 0; i + 1 < xml.size(); ++i) {
        if (xml[i] == '<') {
            if (xml[i + 1] == '/')
                --depth;
            else
                deepest = std::max(deepest, ++depth);
        } else if (xml[i] == '/' && xml[i + 1] == '>') {
            --depth;
        }
    }
    return deepest;
}

// Writes straight into out while it reads, so after false the chart is left half filled and must
// be thrown away. View, Font, Settings and the three lists may each be missing, and out then keeps
// what it had for them.
bool ReadChart(const TiXmlElement& root, FlowChart& out) {
    if (root.ValueStr() != "FlowChart") return false;
    const char* format = root.Attribute("format");
    int version = 0;
    if (format == nullptr || std::string(format) != kFormat || !Int(root, "version", &version) ||
        version != kVersion)
        return false;
    if (const TiXmlElement* view = root.FirstChildElement("View")) {
        RECT ext{};
        int zoom = 100, sx = 0, sy = 0, mode = 0, tips = 0;
        if (!ReadRect(*view, &ext) || !IntOr(*view, "zoom", 100, &zoom) ||
            !IntOr(*view, "sx", 0, &sx) || !IntOr(*view, "sy", 0, &sy) ||
            !IntOr(*view, "bgmode", 0, &mode) || !IntOr(*view, "tips", 0, &tips) ||
            !Colour(*view, "back", RGB(255, 255, 255), &out.backColour) ||
            !Colour(*view, "text", 0, &out.textColour))
            return false;
        out.SetDocExtents(ext.left, ext.top, ext.right, ext.bottom);
        out.SetZoom(zoom);
        out.SetScroll(sx, sy);
        out.backgroundMode = mode;
        out.toolTips = tips != 0;
    }
    if (!ReadFont(root.FirstChildElement("Font"), &out.font)) return false;
    if (const TiXmlElement* s = root.FirstChildElement("Settings"))
        if (!ReadSettings(*s, &out.settings)) return false;

    // One count runs through boxes, arrows and groups, so the limit is on their sum and not on
    // each list.
    size_t items = 0;
    std::unordered_map<int, Box*> boxes;
    std::unordered_map<int, Arrow*> arrows;
    if (const TiXmlElement* list = root.FirstChildElement("Boxes"))
        for (const TiXmlElement* e = list->FirstChildElement("Box"); e != nullptr;
             e = e->NextSiblingElement("Box")) {
            if (++items > kMaxChartItems) return false;
            int ref = 0, id = 0, locked = 0;
            RECT r{};
            // A ref must be present and new, since arrows and groups find their box by it alone.
            // The id is plain data here: it may be missing, and repeats are not checked.
            if (!Int(*e, "ref", &ref) || boxes.count(ref) != 0 || !IntOr(*e, "id", 0, &id) ||
                !ReadRect(*e, &r) || !IntOr(*e, "locked", 0, &locked))
                return false;
            Box* box = out.AddBox(r.left, r.top, 1, 1);
            // The box is made with a size of 1 by 1 and gets its real rectangle here, from the
            // four sides as they were stored.
            out.SetBounds(box, r);
            box->id = id;
            box->key = Text(*e, "key");
            box->text = Text(*e, "text");
            box->locked = locked != 0;
            if (!Colour(*e, "fg", 0, &box->textColour) ||
                !Colour(*e, "fill", RGB(255, 255, 255), &box->fillColour))
                return false;
            if (const TiXmlElement* f = e->FirstChildElement("Font")) {
                box->ownFont = true;
                if (!ReadFont(f, &box->font)) return false;
            }
            if (!ReadSettings(*e, &box->settings)) return false;
            // A resource picture comes back only from a module this process has loaded itself.
            const std::string module = Text(*e, "picmodule"), picture = Text(*e, "picture");
            // GetModuleHandle looks a module up without loading it. If the name does not pass or
            // the module is not in the process, the box simply stays without this picture and the
            // read goes on.
            if (!module.empty() && !picture.empty() && tarvex::module_file_name(module) == module)
                if (HMODULE m = GetModuleHandle(module.c_str()))
                    SetBoxPictureResource(*box, m, picture);
            boxes[ref] = box;
        }
    if (const TiXmlElement* list = root.FirstChildElement("Arrows"))
        for (const TiXmlElement* e = list->FirstChildElement("Arrow"); e != nullptr;
             e = e->NextSiblingElement("Arrow")) {
            if (++items > kMaxChartItems) return false;
            int ref = 0, id = 0, from = 0, to = 0, width = 1, pen = 0, style = 1, head = 2,
                locked = 0;
            if (!Int(*e, "ref", &ref) || arrows.count(ref) != 0 || !IntOr(*e, "id", 0, &id) ||
                !Int(*e, "from", &from) || !Int(*e, "to", &to) || !IntOr(*e, "width", 1, &width) ||
                !IntOr(*e, "pen", 0, &pen) || !IntOr(*e, "style", 1, &style) ||
                !IntOr(*e, "head", 2, &head) || !IntOr(*e, "locked", 0, &locked))
                return false;
            // Uses find and not the index operator, which would add a null box under an unknown
            // ref and hand it to AddArrow.
            auto o = boxes.find(from), d = boxes.find(to);
            if (o == boxes.end() || d == boxes.end() || width < 0 || width > 100) return false;
            Arrow* a = out.AddArrow(o->second, d->second);
            a->id = id;
            a->penWidth = width;
            a->penStyle = pen;
            a->style = style;
            a->head = head;
            a->locked = locked != 0;
            a->text = Text(*e, "text");
            if (!Colour(*e, "colour", 0, &a->colour) || !Colour(*e, "fg", 0, &a->textColour))
                return false;
            if (const TiXmlElement* tag = e->FirstChildElement("Tag"))
                if (!ReadValue(*tag, &a->tag)) return false;
            if (const TiXmlElement* f = e->FirstChildElement("Font")) {
                a->ownFont = true;
                if (!ReadFont(f, &a->font)) return false;
            }
            std::vector<POINT> points;
            for (const TiXmlElement* p = e->FirstChildElement("P"); p != nullptr;
                 p = p->NextSiblingElement("P")) {
                int x = 0, y = 0;
                // The limit is tested before the push, so a list of exactly kMaxArrowPoints is
                // accepted and one more point refuses the file.
                if (points.size() >= kMaxArrowPoints || !Int(*p, "x", &x) || !Int(*p, "y", &y))
                    return false;
                points.push_back(POINT{x, y});
            }
            // With fewer than two points there is no line to draw from them, so the arrow keeps
            // the points it has had since AddArrow.
            if (points.size() >= 2) a->points = std::move(points);
            if (!ReadSettings(*e, &a->settings)) return false;
            arrows[ref] = a;
        }
    if (const TiXmlElement* list = root.FirstChildElement("Groups"))
        for (const TiXmlElement* e = list->FirstChildElement("Group"); e != nullptr;
             e = e->NextSiblingElement("Group")) {
            if (++items > kMaxChartItems) return false;
            int master = 0;
            if (!Int(*e, "master", &master) || boxes.count(master) == 0) return false;
            Box* m = boxes[master];
            // CreateGroup is reached only for a box whose group pointer is still null; a master
            // that already has a group refuses the file.
            if (m->group != nullptr) return false;
            Group* g = out.CreateGroup(m);
            for (const TiXmlElement* a = e->FirstChildElement("Attach"); a != nullptr;
                 a = a->NextSiblingElement("Attach")) {
                int ref = 0;
                ItemRef item;
                // The box attribute is tried first and the arrow attribute only if that gives no
                // known box. If neither is known the item stays as constructed, and the answer of
                // Attach decides.
                if (Int(*a, "box", &ref) && boxes.count(ref) != 0)
                    item.box = boxes[ref];
                else if (Int(*a, "arrow", &ref) && arrows.count(ref) != 0)
                    item.arrow = arrows[ref];
                if (!out.Attach(g, item)) return false;
            }
            if (!ReadSettings(*e, &g->settings)) return false;
        }
    out.ClearSelection();
    return true;
}

}  // namespace

std::string ChartToXml(const FlowChart& chart) {
    TiXmlDocument doc;
    doc.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement root("FlowChart");
    root.SetAttribute("format", kFormat);
    root.SetAttribute("version", kVersion);
    TiXmlElement view("View");
    PutRect(view, chart.DocExtents());
    view.SetAttribute("zoom", chart.Zoom());
    view.SetAttribute("sx", chart.ScrollX());
    view.SetAttribute("sy", chart.ScrollY());
    view.SetAttribute("bgmode", chart.backgroundMode);
    view.SetAttribute("tips", chart.toolTips ? 1 : 0);
    PutColour(view, "back", chart.backColour);
    PutColour(view, "text", chart.textColour);
    root.InsertEndChild(view);
    PutFont(root, chart.font);
    TiXmlElement settings("Settings");
    PutSettings(settings, chart.settings);
    root.InsertEndChild(settings);

    // These maps go from object to ref, the opposite way to those in ReadChart, and live for one
    // call, so the same box may get another ref in the next save.
    std::unordered_map<const Box*, int> boxRef;
    std::unordered_map<const Arrow*, int> arrowRef;
    TiXmlElement boxes("Boxes");
    for (const auto& b : chart.Boxes()) {
        // The size is taken before the new entry goes in, so refs run 1, 2, 3 and 0 is never given
        // out.
        const int ref = static_cast<int>(boxRef.size()) + 1;
        boxRef[b.get()] = ref;
        TiXmlElement e("Box");
        e.SetAttribute("ref", ref);
        e.SetAttribute("id", b->id);
        PutText(e, "key", b->key);
        PutText(e, "text", b->text);
        PutRect(e, b->bounds);
        if (b->locked) e.SetAttribute("locked", 1);
        PutColour(e, "fg", b->textColour);
        PutColour(e, "fill", b->fillColour);
        // Only a picture that names its module is stored, and as a reference by name; the image
        // itself does not go into the file.
        if (!b->pictureSource.module.empty()) {
            PutText(e, "picmodule", b->pictureSource.module);
            PutText(e, "picture", b->pictureSource.name);
        }
        if (b->ownFont) PutFont(e, b->font);
        PutSettings(e, b->settings);
        boxes.InsertEndChild(e);
    }
    root.InsertEndChild(boxes);
    TiXmlElement arrows("Arrows");
    for (const auto& a : chart.Arrows()) {
        const int ref = static_cast<int>(arrowRef.size()) + 1;
        arrowRef[a.get()] = ref;
        TiXmlElement e("Arrow");
        e.SetAttribute("ref", ref);
        e.SetAttribute("id", a->id);
        // Both ends must be in chart.Boxes(). For any other pointer the map would answer 0, a ref
        // no box has, and ReadChart would refuse the file.
        e.SetAttribute("from", boxRef[a->origin]);
        e.SetAttribute("to", boxRef[a->destination]);
        e.SetAttribute("width", a->penWidth);
        e.SetAttribute("pen", a->penStyle);
        e.SetAttribute("style", a->style);
        e.SetAttribute("head", a->head);
        if (a->locked) e.SetAttribute("locked", 1);
        PutText(e, "text", a->text);
        PutColour(e, "colour", a->colour);
        PutColour(e, "fg", a->textColour);
        if (!a->tag.IsEmpty()) {
            TiXmlElement tag("Tag");
            // A tag of a kind PutValue cannot store is left out, and the arrow then comes back
            // without one.
            if (PutValue(tag, a->tag)) e.InsertEndChild(tag);
        }
        if (a->ownFont) PutFont(e, a->font);
        for (const POINT& p : a->points) {
            TiXmlElement pe("P");
            pe.SetAttribute("x", p.x);
            pe.SetAttribute("y", p.y);
            e.InsertEndChild(pe);
        }
        PutSettings(e, a->settings);
        arrows.InsertEndChild(e);
    }
    root.InsertEndChild(arrows);
    TiXmlElement groups("Groups");
    for (const auto& g : chart.Groups()) {
        TiXmlElement e("Group");
        e.SetAttribute("master", boxRef[g->master]);
        for (const Box* b : g->boxes) {
            TiXmlElement a("Attach");
            a.SetAttribute("box", boxRef[b]);
            e.InsertEndChild(a);
        }
        for (const Arrow* ar : g->arrows) {
            TiXmlElement a("Attach");
            a.SetAttribute("arrow", arrowRef[ar]);
            e.InsertEndChild(a);
        }
        PutSettings(e, g->settings);
        groups.InsertEndChild(e);
    }
    root.InsertEndChild(groups);
    // The whole tree is copied here, so this has to follow the last insertion into root.
    doc.InsertEndChild(root);
    TiXmlPrinter printer;
    printer.SetIndent(" ");
    doc.Accept(&printer);
    return printer.Str();
}

bool ChartFromXml(std::string_view xml, FlowChart& chart) {
    // Parse works on a C string and would stop at a zero byte, ignoring the rest unnoticed, so
    // such text is refused. The nesting scan comes last as it walks the whole text, which by then
    // is known to be within the size limit.
    if (xml.size() > kMaxChartFileBytes || xml.find('\0') != std::string_view::npos ||
        NestingOf(xml) > kMaxChartNesting)
        return false;
    TiXmlDocument doc;
    // A string_view need not end in a zero byte, which Parse relies on, hence the copy.
    const std::string text(xml);
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error() || doc.RootElement() == nullptr) return false;
    FlowChart read;
    // New items get serials above those of the old chart, so a serial still held for a replaced
    // box does not match a new one.
    read.StartSerialsAfter(chart.LastSerial());
    // The client size belongs to the window and is not in the file, so it is carried over by hand
    // before zoom and scroll are set.
    read.SetClientSize(chart.ClientSize().cx, chart.ClientSize().cy);
    if (!ReadChart(*doc.RootElement(), read)) return false;
    // The old contents pass to the local chart and end with it, so Box and Arrow pointers taken
    // earlier must not be used after a true result.
    chart.Swap(read);
    return true;
}

bool SaveChartFile(const FlowChart& chart, const std::string& path) {
    const std::string text = ChartToXml(chart);
    // The text goes to a neighbour of the target first, so a full disk or failed write leaves the
    // file at path as it was.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Buffered bytes may fail only when they are pushed out, so the flush comes before the
        // state is tested.
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    // The block above has ended and closed the stream by now; Windows does not rename a file that
    // is still open this way.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool LoadChartFile(FlowChart& chart, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string text;
    char buffer[65536];
    // The last, short block sets the fail state, and gcount is what keeps it from being lost. A
    // file of 70000 bytes gives 65536, then 4464, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        // Checked per block, so an oversized file is given up at most one buffer past the limit
        // and not read to its end.
        if (text.size() > kMaxChartFileBytes) return false;
    }
    return ChartFromXml(text, chart);
}

}  // namespace flowchart
