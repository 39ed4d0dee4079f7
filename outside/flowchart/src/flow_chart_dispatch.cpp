// The chart's automation objects: one small class per object (chart, box, arrow, group,
// collection, font, layout, behaviour, value list), each answering only its own ids (listed in
// the README). Items are found again by serial at every call, so one deleted meanwhile answers
// DISP_E_EXCEPTION instead of touching freed memory.
#include <algorithm>
#include <cmath>

#include "flow_chart_host.h"
#include "flowchart/flow_chart_file.h"
#include "flowchart/flow_chart_layout.h"
#include "flowchart/flow_chart_paint.h"
#include "flowchart/flow_chart_pictures.h"
#include "lane_table_dispatch.h"
#include "platform/control_factory.h"

namespace flowchart {

void FlowChartHost::Changed() {
    // While a repaint of the whole view is still due (no paint since, the update region still
    // there), another invalidation adds nothing: a run of property writes (a refresh restyling
    // a thousand arrows) costs one, not one per write.
    if (window != nullptr && IsWindow(window) &&
        !(dueInFull && GetUpdateRect(window, nullptr, FALSE))) {
        InvalidateRect(window, nullptr, FALSE);
        dueInFull = true;
    }
    for (HWND o : overviews)
        if (IsWindow(o)) InvalidateRect(o, nullptr, FALSE);
}

COleVariant FlowChartHost::Raise(DISPID event, std::vector<COleVariant> args) {
    COleVariant result;
    if (!sink || window == nullptr) return result;
    // The sink may drop itself while it runs: keep it for the call.
    std::shared_ptr<IDispatch> keep = sink;
    keep->Invoke(event, DISPATCH_METHOD, args, &result);
    return result;
}

bool FlowChartHost::Ask(DISPID event, std::vector<COleVariant> args) {
    const COleVariant answer = Raise(event, std::move(args));
    bool allow = true;
    if (answer.ToBool(&allow)) return allow;
    return true;
}

namespace {

using Args = std::span<const COleVariant>;

HRESULT Count(Args args, size_t n) { return args.size() == n ? S_OK : DISP_E_BADPARAMCOUNT; }

void Answer(COleVariant* result, COleVariant value) {
    if (result != nullptr) *result = std::move(value);
}

bool ToFlag(const COleVariant& v, bool* out) {
    LONG n = 0;
    if (v.ToBool(out)) return true;
    if (v.ToLong(&n)) {
        *out = n != 0;
        return true;
    }
    return false;
}

// A whole-number argument; doubles with a fraction round (coordinates from scripts).
bool ToCoord(const COleVariant& v, LONG* out) {
    double d = 0;
    if (v.ToLong(out)) return true;
    if (!v.ToDouble(&d) || !std::isfinite(d) || std::fabs(d) > 1e9) return false;
    *out = static_cast<LONG>(std::lround(d));
    return true;
}

bool ToColour(const COleVariant& v, COLORREF* out) {
    long long n = 0;
    if (!v.ToInt64(&n)) return false;
    *out = static_cast<COLORREF>(n) & 0xFFFFFF;
    return true;
}

// A small read-only list of values, for members that give several numbers (bounds, points,
// view rectangles): get 1..n.
class ValuesPart : public IDispatch {
public:
    explicit ValuesPart(std::vector<LONG> values) : values_(std::move(values)) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        if (flags != DISPATCH_PROPERTYGET) return DISP_E_MEMBERNOTFOUND;
        if (args.size() != 0) return DISP_E_BADPARAMCOUNT;
        if (id < 1 || static_cast<size_t>(id) > values_.size()) return DISP_E_MEMBERNOTFOUND;
        Answer(result, COleVariant(static_cast<int>(values_[id - 1])));
        return S_OK;
    }

private:
    std::vector<LONG> values_;
};

COleVariant Values(std::vector<LONG> values) {
    return COleVariant(std::shared_ptr<IDispatch>(std::make_shared<ValuesPart>(std::move(values))));
}

COleVariant RectValues(const RECT& r) { return Values({r.left, r.top, r.right, r.bottom}); }

// The base of the chart's objects: the host and the numbered-settings store.
class ChartPart : public IDispatch {
public:
    explicit ChartPart(std::shared_ptr<FlowChartHost> host) : host_(std::move(host)) {}
    const std::shared_ptr<FlowChartHost>& Host() const { return host_; }

protected:
    FlowChart& Chart() const { return host_->chart; }
    void Changed() const {
        host_->chart.Changed();
        host_->Changed();
    }
    // A stored setting: put (value) or (index, value); get () or (index).
    HRESULT Setting(Settings& settings, DISPID id, WORD flags, Args args,
                    COleVariant* result) const {
        LONG index = 0;
        if (flags == DISPATCH_PROPERTYPUT) {
            if (args.size() == 1) {
                settings.Put(id, 0, args[0]);
            } else if (args.size() == 2 && args[0].ToLong(&index)) {
                settings.Put(id, index, args[1]);
            } else {
                return args.size() == 2 ? DISP_E_TYPEMISMATCH : DISP_E_BADPARAMCOUNT;
            }
            Changed();
            return S_OK;
        }
        if (flags == DISPATCH_PROPERTYGET) {
            if (args.size() > 1) return DISP_E_BADPARAMCOUNT;
            if (args.size() == 1 && !args[0].ToLong(&index)) return DISP_E_TYPEMISMATCH;
            Answer(result, settings.Get(id, index));
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    template <typename Get, typename Set>
    HRESULT Property(WORD flags, Args args, COleVariant* result, Get get, Set set) const {
        if (flags == DISPATCH_PROPERTYGET) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            Answer(result, get());
            return S_OK;
        }
        if (flags == DISPATCH_PROPERTYPUT) {
            if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
            if (!set(args[0])) return DISP_E_TYPEMISMATCH;
            Changed();
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    std::shared_ptr<FlowChartHost> host_;
};

// ---- fonts ----

// The font of the chart, a box or an arrow, with the standard font members: 0 Name, 2 Size
// (currency: VT_I8 points x 10000; a double or 32-bit put is in points), 3 Bold, 4 Italic,
// 5 Underline, 6 Strikethrough, 7 Weight, 8 Charset.
bool SizeFromVariant(const COleVariant& v, double* points) {
    long long raw = 0;
    double d = 0;
    if (v.vt() == VT_I8 && v.ToInt64(&raw)) {
        d = raw / 10000.0;
    } else if (!v.ToDouble(&d)) {
        return false;
    }
    if (!(d > 0 && d <= 1000)) return false;
    *points = d;
    return true;
}

class FontPart : public ChartPart {
public:
    using Locate = std::function<ChartFont*(FlowChart&)>;
    FontPart(std::shared_ptr<FlowChartHost> host, Locate locate)
        : ChartPart(std::move(host)), locate_(std::move(locate)) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        ChartFont* f = locate_(Chart());
        if (f == nullptr) return DISP_E_EXCEPTION;
        auto flag = [&](bool* field) {
            return Property(
                flags, args, result, [field] { return COleVariant::Bool(*field); },
                [field](const COleVariant& v) { return ToFlag(v, field); });
        };
        switch (id) {
            case 0:
                return Property(
                    flags, args, result, [f] { return COleVariant(f->name); },
                    [f](const COleVariant& v) { return v.ToText(&f->name) && !f->name.empty(); });
            case 2:
                return Property(
                    flags, args, result,
                    [f] { return COleVariant::Int64(std::llround(f->size * 10000)); },
                    [f](const COleVariant& v) { return SizeFromVariant(v, &f->size); });
            case 3:
                return Property(
                    flags, args, result, [f] { return COleVariant::Bool(f->weight >= 700); },
                    [f](const COleVariant& v) {
                        bool on = false;
                        if (!ToFlag(v, &on)) return false;
                        f->weight = on ? 700 : 400;
                        return true;
                    });
            case 4:
                return flag(&f->italic);
            case 5:
                return flag(&f->underline);
            case 6:
                return flag(&f->strikethrough);
            case 7:
                return Property(
                    flags, args, result, [f] { return COleVariant(f->weight); },
                    [f](const COleVariant& v) {
                        LONG w = 0;
                        if (!v.ToLong(&w) || w < 0 || w > 1000) return false;
                        f->weight = w;
                        return true;
                    });
            case 8:
                return Property(
                    flags, args, result, [f] { return COleVariant(f->charset); },
                    [f](const COleVariant& v) {
                        LONG c = 0;
                        if (!v.ToLong(&c) || c < 0 || c > 255) return false;
                        f->charset = c;
                        return true;
                    });
            default:
                return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    Locate locate_;
};

// Copies a font object's members into `out`: any object answering the standard font members
// by get (ours, or one from OleCreateFontIndirect). Nothing changes unless its name and size
// read well.
bool ReadFontObject(const std::shared_ptr<IDispatch>& object, ChartFont* out) {
    if (!object) return false;
    COleDispatchDriver font(object);
    COleVariant v;
    ChartFont f = *out;
    if (font.GetProperty(0, &v) != S_OK || !v.ToText(&f.name) || f.name.empty()) return false;
    if (font.GetProperty(2, &v) != S_OK || !SizeFromVariant(v, &f.size)) return false;
    LONG n = 0;
    bool b = false;
    if (font.GetProperty(7, &v) == S_OK && v.ToLong(&n)) f.weight = std::clamp<LONG>(n, 0, 1000);
    if (font.GetProperty(8, &v) == S_OK && v.ToLong(&n)) f.charset = std::clamp<LONG>(n, 0, 255);
    if (font.GetProperty(4, &v) == S_OK && ToFlag(v, &b)) f.italic = b;
    if (font.GetProperty(5, &v) == S_OK && ToFlag(v, &b)) f.underline = b;
    if (font.GetProperty(6, &v) == S_OK && ToFlag(v, &b)) f.strikethrough = b;
    *out = f;
    return true;
}

// ---- collections ----

enum class ListKind { Boxes, Arrows, SelectedBoxes, SelectedArrows, Incoming, Outgoing, Attached };

class CollectionPart : public ChartPart {
public:
    CollectionPart(std::shared_ptr<FlowChartHost> host, ListKind kind, std::uint64_t owner = 0)
        : ChartPart(std::move(host)), kind_(kind), owner_(owner) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        // All boxes and all arrows are answered from the chart's own lists: a walk over a big
        // chart by index then costs one step an item, not a copy of the list.
        if (kind_ == ListKind::Boxes || kind_ == ListKind::Arrows) {
            if (HRESULT hr = Direct(id, flags, args, result); hr != DISP_E_MEMBERNOTFOUND)
                return hr;
        }
        std::vector<ItemRef> items;
        if (!List(&items)) return DISP_E_EXCEPTION;
        if (id == 1 && flags == DISPATCH_PROPERTYGET) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            Answer(result, COleVariant(static_cast<int>(items.size())));
            return S_OK;
        }
        if (id == 0 && (flags == DISPATCH_PROPERTYGET || flags == DISPATCH_METHOD)) {
            if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
            LONG index = 0;
            if (!args[0].ToLong(&index)) return DISP_E_TYPEMISMATCH;
            if (index < 0 || static_cast<size_t>(index) >= items.size()) return DISP_E_BADINDEX;
            Answer(result, ItemObject(host_, items[static_cast<size_t>(index)]));
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    HRESULT Direct(DISPID id, WORD flags, Args args, COleVariant* result) const {
        FlowChart& c = Chart();
        const bool boxes = kind_ == ListKind::Boxes;
        const std::size_t size = boxes ? c.Boxes().size() : c.Arrows().size();
        if (id == 1 && flags == DISPATCH_PROPERTYGET) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            Answer(result, COleVariant(static_cast<int>(size)));
            return S_OK;
        }
        if (id == 0 && (flags == DISPATCH_PROPERTYGET || flags == DISPATCH_METHOD)) {
            if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
            LONG index = 0;
            if (!args[0].ToLong(&index)) return DISP_E_TYPEMISMATCH;
            if (index < 0 || static_cast<size_t>(index) >= size) return DISP_E_BADINDEX;
            const ItemRef item =
                boxes ? ItemRef{c.Boxes()[static_cast<size_t>(index)].get(), nullptr}
                      : ItemRef{nullptr, c.Arrows()[static_cast<size_t>(index)].get()};
            Answer(result, ItemObject(host_, item));
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    bool List(std::vector<ItemRef>* items) const {
        FlowChart& c = Chart();
        switch (kind_) {
            case ListKind::Boxes:
                for (const auto& b : c.Boxes()) items->push_back(ItemRef{b.get(), nullptr});
                return true;
            case ListKind::Arrows:
                for (const auto& a : c.Arrows()) items->push_back(ItemRef{nullptr, a.get()});
                return true;
            case ListKind::SelectedBoxes:
                for (Box* b : c.SelectedBoxes()) items->push_back(ItemRef{b, nullptr});
                return true;
            case ListKind::SelectedArrows:
                for (Arrow* a : c.SelectedArrows()) items->push_back(ItemRef{nullptr, a});
                return true;
            case ListKind::Incoming:
            case ListKind::Outgoing: {
                Box* box = c.BoxBySerial(owner_);
                if (box == nullptr) return false;
                for (Arrow* a :
                     kind_ == ListKind::Incoming ? c.IncomingArrows(box) : c.OutgoingArrows(box))
                    items->push_back(ItemRef{nullptr, a});
                return true;
            }
            case ListKind::Attached: {
                Group* g = c.GroupBySerial(owner_);
                if (g == nullptr) return false;
                for (Box* b : g->boxes) items->push_back(ItemRef{b, nullptr});
                for (Arrow* a : g->arrows) items->push_back(ItemRef{nullptr, a});
                return true;
            }
        }
        return false;
    }
    ListKind kind_;
    std::uint64_t owner_;
};

template <typename T, typename... Extra>
COleVariant Object(const std::shared_ptr<FlowChartHost>& host, Extra... extra) {
    return COleVariant(std::shared_ptr<IDispatch>(std::make_shared<T>(host, extra...)));
}

// ---- items ----

// Finds the item an automation argument names: a box or an arrow object of this chart.
ItemRef ItemOfArgument(const std::shared_ptr<FlowChartHost>& host, const COleVariant& v);

class BoxPart : public ChartPart {
public:
    BoxPart(std::shared_ptr<FlowChartHost> host, std::uint64_t serial)
        : ChartPart(std::move(host)), serial_(serial) {}
    std::uint64_t Serial() const { return serial_; }
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        Box* b = Chart().BoxBySerial(serial_);
        if (b == nullptr) return DISP_E_EXCEPTION;
        FlowChart& c = Chart();
        auto edge = [&](LONG RECT::*field) {
            return Property(
                flags, args, result,
                [b, field] { return COleVariant(static_cast<int>(b->bounds.*field)); },
                [&c, b, field](const COleVariant& v) {
                    LONG n = 0;
                    if (!ToCoord(v, &n)) return false;
                    RECT r = b->bounds;
                    r.*field = n;
                    c.SetBounds(b, r);
                    return true;
                });
        };
        switch (id) {
            case 11:
                return Property(
                    flags, args, result, [b] { return COleVariant(static_cast<int>(b->id)); },
                    [b](const COleVariant& v) { return v.ToLong(&b->id); });
            case 61:
                return Property(
                    flags, args, result, [b] { return COleVariant(b->key); },
                    [b](const COleVariant& v) { return v.ToText(&b->key); });
            case 7:
                return Property(
                    flags, args, result, [b] { return COleVariant(b->text); },
                    [b](const COleVariant& v) { return v.ToText(&b->text); });
            case 28:
                return edge(&RECT::left);
            case 29:
                return edge(&RECT::top);
            case 30:
                return edge(&RECT::right);
            case 31:
                return edge(&RECT::bottom);
            case 24:
                return Property(
                    flags, args, result, [b] { return COleVariant::Bool(b->locked); },
                    [b](const COleVariant& v) { return ToFlag(v, &b->locked); });
            case 8:
                return Property(
                    flags, args, result,
                    [b] { return COleVariant(static_cast<int>(b->textColour)); },
                    [b](const COleVariant& v) { return ToColour(v, &b->textColour); });
            case 4:
                return Property(
                    flags, args, result,
                    [b] { return COleVariant(static_cast<int>(b->fillColour)); },
                    [b](const COleVariant& v) { return ToColour(v, &b->fillColour); });
            case 53:
                return Property(
                    flags, args, result,
                    [b] { return COleVariant::Int64(static_cast<long long>(b->userData)); },
                    [b](const COleVariant& v) {
                        long long n = 0;
                        if (!v.ToInt64(&n)) return false;
                        b->userData = static_cast<std::intptr_t>(n);
                        return true;
                    });
            case 2:
            case 3:
                if (flags != DISPATCH_PROPERTYGET) return DISP_E_MEMBERNOTFOUND;
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                Answer(result,
                       Object<CollectionPart>(
                           host_, id == 2 ? ListKind::Incoming : ListKind::Outgoing, serial_));
                return S_OK;
            case -512:
                if (flags == DISPATCH_PROPERTYGET) {
                    if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                    const std::uint64_t serial = serial_;
                    Answer(result,
                           Object<FontPart>(host_,
                                            FontPart::Locate([serial](FlowChart& ch) -> ChartFont* {
                                                Box* box = ch.BoxBySerial(serial);
                                                if (box == nullptr) return nullptr;
                                                box->ownFont = true;
                                                return &box->font;
                                            })));
                    return S_OK;
                }
                if (flags == DISPATCH_PROPERTYPUT) {
                    if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
                    std::shared_ptr<IDispatch> object;
                    if (!args[0].ToDispatch(&object) || !ReadFontObject(object, &b->font))
                        return DISP_E_TYPEMISMATCH;
                    b->ownFont = true;
                    Changed();
                    return S_OK;
                }
                return DISP_E_MEMBERNOTFOUND;
            default:
                break;
        }
        if (flags == DISPATCH_METHOD) return Method(*b, id, args, result);
        if (flags == DISPATCH_PROPERTYGET && id == 26) return Method(*b, id, args, result);
        if (IsSetting(id)) return Setting(b->settings, id, flags, args, result);
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    static bool IsSetting(DISPID id) {
        static constexpr DISPID kSettings[] = {1, 5, 9, 12, 14, 16, 38, 39, 40, 47, 52, 85, 90, 99};
        return std::find(std::begin(kSettings), std::end(kSettings), id) != std::end(kSettings);
    }
    HRESULT Method(Box& b, DISPID id, Args args, COleVariant* result) {
        FlowChart& c = Chart();
        switch (id) {
            case 26:
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                Answer(result, RectValues(b.bounds));
                return S_OK;
            case 27: {
                if (HRESULT hr = Count(args, 4); hr != S_OK) return hr;
                LONG v[4];
                for (int i = 0; i < 4; ++i)
                    if (!ToCoord(args[i], &v[i])) return DISP_E_TYPEMISMATCH;
                c.SetBounds(&b, RECT{v[0], v[1], v[2], v[3]});
                Changed();
                return S_OK;
            }
            case 63: {
                if (HRESULT hr = Count(args, 2); hr != S_OK) return hr;
                LONG w = 0, h = 0;
                if (!ToCoord(args[0], &w) || !ToCoord(args[1], &h)) return DISP_E_TYPEMISMATCH;
                c.SetBounds(&b,
                            RECT{b.bounds.left, b.bounds.top, b.bounds.left + std::max<LONG>(w, 1),
                                 b.bounds.top + std::max<LONG>(h, 1)});
                Changed();
                return S_OK;
            }
            case 33: {
                // (module handle, resource name, type): only "IMAGE" resources.
                if (HRESULT hr = Count(args, 3); hr != S_OK) return hr;
                long long module = 0;
                std::string name, type;
                if (!args[0].ToInt64(&module) || !args[1].ToText(&name) || !args[2].ToText(&type))
                    return DISP_E_TYPEMISMATCH;
                if (type != "IMAGE" ||
                    !SetBoxPictureResource(
                        b, reinterpret_cast<HMODULE>(static_cast<std::intptr_t>(module)), name))
                    return DISP_E_EXCEPTION;
                Changed();
                return S_OK;
            }
            case 13: {
                if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
                std::string path;
                if (!args[0].ToText(&path)) return DISP_E_TYPEMISMATCH;
                if (!SetBoxPictureFile(b, path)) return DISP_E_EXCEPTION;
                Changed();
                return S_OK;
            }
            case 21:
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                c.SendToBack(&b);
                Changed();
                return S_OK;
            case 18:
            case 54:
                // Look refreshes of the original control: the picture and text are drawn from
                // the box's state at every paint.
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                Changed();
                return S_OK;
            default:
                return DISP_E_MEMBERNOTFOUND;
        }
    }
    std::uint64_t serial_;
};

class ArrowPart : public ChartPart {
public:
    ArrowPart(std::shared_ptr<FlowChartHost> host, std::uint64_t serial)
        : ChartPart(std::move(host)), serial_(serial) {}
    std::uint64_t Serial() const { return serial_; }
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        Arrow* a = Chart().ArrowBySerial(serial_);
        if (a == nullptr) return DISP_E_EXCEPTION;
        FlowChart& c = Chart();
        auto integer = [&](int* field) {
            return Property(
                flags, args, result, [field] { return COleVariant(*field); },
                [field](const COleVariant& v) {
                    LONG n = 0;
                    if (!v.ToLong(&n)) return false;
                    *field = n;
                    return true;
                });
        };
        switch (id) {
            case 8:
                return Property(
                    flags, args, result, [a] { return COleVariant(static_cast<int>(a->id)); },
                    [a](const COleVariant& v) { return v.ToLong(&a->id); });
            case 44:
                return Property(
                    flags, args, result, [a] { return a->tag; },
                    [a](const COleVariant& v) {
                        if (v.vt() == VT_DISPATCH) return false;
                        a->tag = v;
                        return true;
                    });
            case 43:
                return Property(
                    flags, args, result,
                    [a] { return COleVariant::Int64(static_cast<long long>(a->userData)); },
                    [a](const COleVariant& v) {
                        long long n = 0;
                        if (!v.ToInt64(&n)) return false;
                        a->userData = static_cast<std::intptr_t>(n);
                        return true;
                    });
            case 3:
            case 4:
            case 66:
            case 67: {
                const bool origin = id == 3 || id == 66;
                if (flags == DISPATCH_PROPERTYGET && (id == 3 || id == 4)) {
                    if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                    Answer(result, BoxObject(host_, origin ? a->origin : a->destination));
                    return S_OK;
                }
                if (flags == DISPATCH_PROPERTYPUT || flags == DISPATCH_METHOD) {
                    if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
                    const ItemRef box = ItemOfArgument(host_, args[0]);
                    if (box.box == nullptr) return DISP_E_TYPEMISMATCH;
                    origin ? c.SetOrigin(a, box.box) : c.SetDestination(a, box.box);
                    Changed();
                    return S_OK;
                }
                return DISP_E_MEMBERNOTFOUND;
            }
            case 34:
                return Property(
                    flags, args, result,
                    [a] { return COleVariant(static_cast<int>(a->points.size())); },
                    [a](const COleVariant& v) {
                        LONG n = 0;
                        if (!v.ToLong(&n) || n < 2 || static_cast<size_t>(n) > 10000) return false;
                        const POINT last = a->points.empty() ? POINT{0, 0} : a->points.back();
                        a->points.resize(static_cast<size_t>(n), last);
                        a->points.back() = last;
                        return true;
                    });
            case 32:
            case 33:
                return Point(*a, id == 32, flags, args, result);
            case 10:
                return integer(&a->penWidth);
            case 2:
                return Property(
                    flags, args, result, [a] { return COleVariant(static_cast<int>(a->colour)); },
                    [a](const COleVariant& v) { return ToColour(v, &a->colour); });
            case 1:
                return integer(&a->penStyle);
            case 5:
                return integer(&a->style);
            case 11:
                return integer(&a->head);
            case 6:
                return Property(
                    flags, args, result, [a] { return COleVariant(a->text); },
                    [a](const COleVariant& v) { return v.ToText(&a->text); });
            case 7:
                return Property(
                    flags, args, result,
                    [a] { return COleVariant(static_cast<int>(a->textColour)); },
                    [a](const COleVariant& v) { return ToColour(v, &a->textColour); });
            case 13:
                return Property(
                    flags, args, result, [a] { return COleVariant::Bool(a->locked); },
                    [a](const COleVariant& v) { return ToFlag(v, &a->locked); });
            case 14:
                if (flags != DISPATCH_PROPERTYGET && flags != DISPATCH_METHOD)
                    return DISP_E_MEMBERNOTFOUND;
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                Answer(result, RectValues(a->Bounds()));
                return S_OK;
            case 35:
            case 25:
                if (flags != DISPATCH_METHOD) return DISP_E_MEMBERNOTFOUND;
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                if (id == 25) c.Route(a);
                Changed();
                return S_OK;
            case 73: {
                if (flags != DISPATCH_METHOD) return DISP_E_MEMBERNOTFOUND;
                if (HRESULT hr = Count(args, 2); hr != S_OK) return hr;
                LONG dx = 0, dy = 0;
                if (!ToCoord(args[0], &dx) || !ToCoord(args[1], &dy)) return DISP_E_TYPEMISMATCH;
                if (!a->locked)
                    for (POINT& p : a->points) p.x += dx, p.y += dy;
                c.Changed();
                Changed();
                return S_OK;
            }
            case -512:
                if (flags == DISPATCH_PROPERTYGET) {
                    if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                    const std::uint64_t serial = serial_;
                    Answer(result,
                           Object<FontPart>(host_,
                                            FontPart::Locate([serial](FlowChart& ch) -> ChartFont* {
                                                Arrow* arrow = ch.ArrowBySerial(serial);
                                                if (arrow == nullptr) return nullptr;
                                                arrow->ownFont = true;
                                                return &arrow->font;
                                            })));
                    return S_OK;
                }
                if (flags == DISPATCH_PROPERTYPUT) {
                    if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
                    std::shared_ptr<IDispatch> object;
                    if (!args[0].ToDispatch(&object) || !ReadFontObject(object, &a->font))
                        return DISP_E_TYPEMISMATCH;
                    a->ownFont = true;
                    Changed();
                    return S_OK;
                }
                return DISP_E_MEMBERNOTFOUND;
            default:
                break;
        }
        static constexpr DISPID kSettings[] = {9, 17, 20, 21, 30, 31, 58};
        if (std::find(std::begin(kSettings), std::end(kSettings), id) != std::end(kSettings))
            return Setting(a->settings, id, flags, args, result);
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    // get (index); put (index, value).
    HRESULT Point(Arrow& a, bool x, WORD flags, Args args, COleVariant* result) {
        LONG index = 0;
        if (args.empty() || !args[0].ToLong(&index))
            return args.empty() ? DISP_E_BADPARAMCOUNT : DISP_E_TYPEMISMATCH;
        if (index < 0 || static_cast<size_t>(index) >= a.points.size()) return DISP_E_BADINDEX;
        POINT& p = a.points[static_cast<size_t>(index)];
        if (flags == DISPATCH_PROPERTYGET) {
            if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
            Answer(result, COleVariant(static_cast<int>(x ? p.x : p.y)));
            return S_OK;
        }
        if (flags == DISPATCH_PROPERTYPUT) {
            if (HRESULT hr = Count(args, 2); hr != S_OK) return hr;
            LONG v = 0;
            if (!ToCoord(args[1], &v)) return DISP_E_TYPEMISMATCH;
            (x ? p.x : p.y) = v;
            Chart().Changed();
            Changed();
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    std::uint64_t serial_;
};

class GroupPart : public ChartPart {
public:
    GroupPart(std::shared_ptr<FlowChartHost> host, std::uint64_t serial)
        : ChartPart(std::move(host)), serial_(serial) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        Group* g = Chart().GroupBySerial(serial_);
        if (g == nullptr) return DISP_E_EXCEPTION;
        switch (id) {
            case 1:
                if (flags != DISPATCH_PROPERTYGET) return DISP_E_MEMBERNOTFOUND;
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                Answer(result, BoxObject(host_, g->master));
                return S_OK;
            case 8:
                if (flags != DISPATCH_PROPERTYGET) return DISP_E_MEMBERNOTFOUND;
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                Answer(result, Object<CollectionPart>(host_, ListKind::Attached, serial_));
                return S_OK;
            case 4:
            case 6: {
                if (flags != DISPATCH_METHOD) return DISP_E_MEMBERNOTFOUND;
                if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
                const ItemRef item = ItemOfArgument(host_, args[0]);
                if (!item) return DISP_E_TYPEMISMATCH;
                const bool done = id == 4 ? Chart().Attach(g, item) : Chart().Detach(g, item);
                Answer(result, COleVariant::Bool(done));
                Changed();
                return S_OK;
            }
            case 10:
                return Setting(g->settings, id, flags, args, result);
            default:
                return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    std::uint64_t serial_;
};

// ---- layouts ----

class LayoutPart : public IDispatch {
public:
    explicit LayoutPart(std::unique_ptr<Layout> layout) : layout_(std::move(layout)) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        if (flags == DISPATCH_PROPERTYPUT) {
            if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
            layout_->settings.Put(id, 0, args[0]);
            return S_OK;
        }
        if (flags == DISPATCH_PROPERTYGET) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            Answer(result, layout_->settings.Get(id));
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    const Layout& Get() const { return *layout_; }

private:
    std::unique_ptr<Layout> layout_;
};

// The editing-behaviour object (220): 1 a value, method 2 (value) sets it, 4 a flag.
class BehaviourPart : public ChartPart {
public:
    using ChartPart::ChartPart;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        Settings& s = Chart().settings;
        constexpr int kBase = 220000;
        if (id == 2 && flags == DISPATCH_METHOD) {
            if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
            s.Put(kBase + 1, 0, args[0]);
            return S_OK;
        }
        if (id == 1 || id == 4) {
            if (flags == DISPATCH_PROPERTYGET) {
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                Answer(result,
                       s.Get(kBase + id, 0, id == 1 ? COleVariant(0) : COleVariant::Bool(false)));
                return S_OK;
            }
            if (flags == DISPATCH_PROPERTYPUT) {
                if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
                s.Put(kBase + id, 0, args[0]);
                return S_OK;
            }
        }
        return DISP_E_MEMBERNOTFOUND;
    }
};

// ---- the chart ----

class ChartObject : public ChartPart {
public:
    using ChartPart::ChartPart;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        FlowChart& c = Chart();
        if (HRESULT hr = S_OK; InvokeLaneMember(host_, id, flags, args, result, &hr)) return hr;
        auto list = [&](ListKind kind) -> HRESULT {
            if (flags != DISPATCH_PROPERTYGET && flags != DISPATCH_METHOD)
                return DISP_E_MEMBERNOTFOUND;
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            Answer(result, Object<CollectionPart>(host_, kind));
            return S_OK;
        };
        auto scroll = [&](bool x) {
            return Property(
                flags, args, result,
                [&c, x] { return COleVariant(static_cast<int>(x ? c.ScrollX() : c.ScrollY())); },
                [&c, x](const COleVariant& v) {
                    LONG n = 0;
                    if (!ToCoord(v, &n)) return false;
                    x ? c.SetScroll(n, c.ScrollY()) : c.SetScroll(c.ScrollX(), n);
                    return true;
                });
        };
        auto colour = [&](COLORREF* field) {
            return Property(
                flags, args, result, [field] { return COleVariant(static_cast<int>(*field)); },
                [field](const COleVariant& v) { return ToColour(v, field); });
        };
        switch (id) {
            case 15:
                return list(ListKind::Boxes);
            case 14:
                return list(ListKind::Arrows);
            case 53:
                return list(ListKind::SelectedBoxes);
            case 52:
                return list(ListKind::SelectedArrows);
            case 27:
                return scroll(true);
            case 28:
                return scroll(false);
            case 30:
                return Property(
                    flags, args, result, [&c] { return COleVariant(c.Zoom()); },
                    [this, &c](const COleVariant& v) {
                        LONG z = 0;
                        if (!ToCoord(v, &z)) return false;
                        c.SetZoom(z);
                        host_->Raise(36, {COleVariant(c.Zoom())});
                        return true;
                    });
            case 9:
                return colour(&c.backColour);
            case 16:
                return colour(&c.textColour);
            case 13:
                return Property(
                    flags, args, result, [&c] { return COleVariant(c.backgroundMode); },
                    [&c](const COleVariant& v) {
                        LONG m = 0;
                        if (!v.ToLong(&m)) return false;
                        c.backgroundMode = m;
                        return true;
                    });
            case 33:
                return Property(
                    flags, args, result, [&c] { return COleVariant(c.backgroundPath); },
                    [&c](const COleVariant& v) {
                        std::string path;
                        if (!v.ToText(&path)) return false;
                        // A picture that cannot be read leaves no picture.
                        c.backgroundPath = path;
                        c.backgroundImage = path.empty() ? nullptr : PictureFromFile(path);
                        return true;
                    });
            case 207:
            case 208:
                if (flags != DISPATCH_PROPERTYGET) return DISP_E_MEMBERNOTFOUND;
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                Answer(result, COleVariant(static_cast<int>(
                                   id == 207 ? c.DocExtents().right - c.DocExtents().left
                                             : c.DocExtents().bottom - c.DocExtents().top)));
                return S_OK;
            case 140:
                if (flags != DISPATCH_PROPERTYGET && flags != DISPATCH_METHOD)
                    return DISP_E_MEMBERNOTFOUND;
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                Answer(result, RectValues(c.ViewRect()));
                return S_OK;
            case -512:
                if (flags == DISPATCH_PROPERTYGET) {
                    if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                    Answer(result, Object<FontPart>(host_, FontPart::Locate([](FlowChart& ch) {
                                                        return &ch.font;
                                                    })));
                    return S_OK;
                }
                if (flags == DISPATCH_PROPERTYPUT) {
                    if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
                    std::shared_ptr<IDispatch> object;
                    if (!args[0].ToDispatch(&object) || !ReadFontObject(object, &c.font))
                        return DISP_E_TYPEMISMATCH;
                    Changed();
                    return S_OK;
                }
                return DISP_E_MEMBERNOTFOUND;
            case 220:
                if (flags != DISPATCH_PROPERTYGET) return DISP_E_MEMBERNOTFOUND;
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                Answer(result, Object<BehaviourPart>(host_));
                return S_OK;
            default:
                break;
        }
        if (flags == DISPATCH_METHOD) return Method(id, args, result);
        static constexpr DISPID kSettings[] = {7, 34, 40, 42, 175, 222, 224, 244};
        if (std::find(std::begin(kSettings), std::end(kSettings), id) != std::end(kSettings))
            return Setting(c.settings, id, flags, args, result);
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    HRESULT Coords(Args args, size_t n, LONG* out) const {
        if (HRESULT hr = Count(args, n); hr != S_OK) return hr;
        for (size_t i = 0; i < n; ++i)
            if (!ToCoord(args[i], &out[i])) return DISP_E_TYPEMISMATCH;
        return S_OK;
    }
    HRESULT Method(DISPID id, Args args, COleVariant* result) {
        FlowChart& c = Chart();
        LONG v[5] = {};
        switch (id) {
            case 22: {
                if (HRESULT hr = Coords(args, 4, v); hr != S_OK) return hr;
                Answer(result, BoxObject(host_, c.AddBox(v[0], v[1], v[2], v[3])));
                Changed();
                return S_OK;
            }
            case 23: {
                if (HRESULT hr = Count(args, 2); hr != S_OK) return hr;
                const ItemRef a = ItemOfArgument(host_, args[0]),
                              b = ItemOfArgument(host_, args[1]);
                if (a.box == nullptr || b.box == nullptr) return DISP_E_TYPEMISMATCH;
                Answer(result, ArrowObject(host_, c.AddArrow(a.box, b.box)));
                Changed();
                return S_OK;
            }
            case 24:
            case 25: {
                if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
                LONG key = 0;
                if (!args[0].ToLong(&key)) return DISP_E_TYPEMISMATCH;
                Answer(result, id == 24 ? BoxObject(host_, c.FindBox(key))
                                        : ArrowObject(host_, c.FindArrow(key)));
                return S_OK;
            }
            case 58: {
                if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
                const ItemRef item = ItemOfArgument(host_, args[0]);
                if (!item) return DISP_E_TYPEMISMATCH;
                item.box != nullptr ? c.DeleteBox(item.box) : c.DeleteArrow(item.arrow);
                Changed();
                return S_OK;
            }
            case 54: {
                if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
                const ItemRef item = ItemOfArgument(host_, args[0]);
                if (!item) return DISP_E_TYPEMISMATCH;
                c.Select(item);
                Changed();
                return S_OK;
            }
            case 56:
            case 44:
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                id == 56 ? c.ClearSelection() : c.ClearAll();
                Changed();
                return S_OK;
            case 49:
            case 50: {
                if (args.empty() || args.size() > 2) return DISP_E_BADPARAMCOUNT;
                std::string path;
                if (!args[0].ToText(&path)) return DISP_E_TYPEMISMATCH;
                const bool done = id == 49 ? SaveChartFile(c, path) : LoadChartFile(c, path);
                if (id == 50) Changed();
                Answer(result, COleVariant::Bool(done));
                return S_OK;
            }
            case 57:
            case 111: {
                if (HRESULT hr = Coords(args, 2, v); hr != S_OK) return hr;
                const POINT p =
                    id == 57 ? c.DocToClient(POINT{v[0], v[1]}) : c.ClientToDoc(POINT{v[0], v[1]});
                Answer(result, Values({p.x, p.y}));
                return S_OK;
            }
            case 47: {
                if (HRESULT hr = Coords(args, 4, v); hr != S_OK) return hr;
                c.SetDocExtents(v[0], v[1], v[2], v[3]);
                Changed();
                return S_OK;
            }
            case 204: {
                if (HRESULT hr = Coords(args, 4, v); hr != S_OK) return hr;
                c.SetViewRect(RECT{v[0], v[1], v[2], v[3]});
                Changed();
                return S_OK;
            }
            case 31:
            case 32:
            case 170:
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                id == 31 ? c.ZoomIn() : id == 32 ? c.ZoomOut() : c.FitToWindow();
                Changed();
                host_->Raise(36, {COleVariant(c.Zoom())});
                return S_OK;
            case 187: {
                if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
                std::shared_ptr<IDispatch> object;
                if (args[0].vt() == VT_EMPTY) return S_OK;  // no layout: nothing moves
                if (!args[0].ToDispatch(&object)) return DISP_E_TYPEMISMATCH;
                auto* layout = dynamic_cast<LayoutPart*>(object.get());
                if (layout == nullptr) return DISP_E_TYPEMISMATCH;
                layout->Get().Arrange(c);
                Changed();
                host_->Raise(65, {});
                return S_OK;
            }
            case 78: {
                if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
                const ItemRef item = ItemOfArgument(host_, args[0]);
                if (item.box == nullptr) return DISP_E_TYPEMISMATCH;
                Group* g = c.CreateGroup(item.box);
                Answer(result, Object<GroupPart>(host_, g->serial));
                return S_OK;
            }
            case 135: {
                if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
                LONG key = 0;
                if (!args[0].ToLong(&key)) return DISP_E_TYPEMISMATCH;
                Group* g = c.FindGroup(key);
                Answer(result, g != nullptr ? Object<GroupPart>(host_, g->serial) : COleVariant());
                return S_OK;
            }
            case 139: {
                if (HRESULT hr = Count(args, 5); hr != S_OK) return hr;
                std::string path;
                if (!args[0].ToText(&path)) return DISP_E_TYPEMISMATCH;
                if (HRESULT hr = Coords(args.subspan(1), 4, v); hr != S_OK) return hr;
                Answer(result,
                       COleVariant::Bool(ExportChartRegion(c, path, RECT{v[0], v[1], v[2], v[3]})));
                return S_OK;
            }
            case 45:
            case 46:
                // Editing-mode switches of the original control; this one always edits.
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                return S_OK;
            default:
                return DISP_E_MEMBERNOTFOUND;
        }
    }
};

ItemRef ItemOfArgument(const std::shared_ptr<FlowChartHost>& host, const COleVariant& v) {
    std::shared_ptr<IDispatch> object;
    if (!v.ToDispatch(&object)) return ItemRef{};
    if (auto* b = dynamic_cast<BoxPart*>(object.get()); b != nullptr && b->Host() == host)
        return ItemRef{host->chart.BoxBySerial(b->Serial()), nullptr};
    if (auto* a = dynamic_cast<ArrowPart*>(object.get()); a != nullptr && a->Host() == host)
        return ItemRef{nullptr, host->chart.ArrowBySerial(a->Serial())};
    return ItemRef{};
}

}  // namespace

bool RegisterLayoutProgIds() {
    bool all = true;
    for (const char* progId : {kSpringLayoutProgId, kLayeredLayoutProgId})
        all = AfxRegisterProgId(progId,
                                [name = std::string(progId)] {
                                    return std::shared_ptr<IDispatch>(
                                        std::make_shared<LayoutPart>(MakeLayout(name)));
                                }) &&
              all;
    return all;
}

std::shared_ptr<IDispatch> MakeChartDispatch(const std::shared_ptr<FlowChartHost>& host) {
    return std::make_shared<ChartObject>(host);
}

COleVariant BoxObject(const std::shared_ptr<FlowChartHost>& host, const Box* box) {
    if (box == nullptr) return COleVariant();
    return Object<BoxPart>(host, box->serial);
}

COleVariant ArrowObject(const std::shared_ptr<FlowChartHost>& host, const Arrow* arrow) {
    if (arrow == nullptr) return COleVariant();
    return Object<ArrowPart>(host, arrow->serial);
}

COleVariant ItemObject(const std::shared_ptr<FlowChartHost>& host, ItemRef item) {
    return item.box != nullptr ? BoxObject(host, item.box) : ArrowObject(host, item.arrow);
}

std::shared_ptr<FlowChartHost> HostOfDispatch(const std::shared_ptr<IDispatch>& object) {
    if (auto* c = dynamic_cast<ChartObject*>(object.get())) return c->Host();
    return nullptr;
}

}  // namespace flowchart
