// The chart's automation objects: one small class per object of the dispatch paths, each
// answering only its own ids (see chart/chart.h). Every object reaches the model through the
// shared host; series objects find their series by id, so one removed meanwhile answers an
// error instead of touching freed memory.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "chart_host.h"

namespace chart {

// Works the layout out afresh at each call. Derived series are brought up to date first, because
// the layout is computed from the model's points. The memory device context serves only to measure
// texts, so no window is needed, and the area starts at 0,0, which makes the layout's pixels
// client coordinates.
ChartLayout ChartHost::CurrentLayout() {
    model.UpdateDerived();
    HDC dc = CreateCompatibleDC(nullptr);
    const ChartLayout layout = LayoutChart(model, dc, RECT{0, 0, width, height});
    // ChartLayout holds plain numbers and a RECT, nothing tied to the device context, so the
    // context can go before the layout is returned.
    DeleteDC(dc);
    return layout;
}

namespace {

using Args = std::span<const COleVariant>;

// The base of every chart object: the host, and the checks of argument lists.
class ChartPart : public IDispatch {
public:
    // Each part shares ownership of the host, so an object a caller still holds keeps the host and
    // its model alive.
    explicit ChartPart(std::shared_ptr<ChartHost> host) : host_(std::move(host)) {}

protected:
    // Hands out a writable model from a const method: the const covers the part's pointer, not
    // what it points to. That is why the const Put helpers below can change the chart.
    ChartModel& Model() const { return host_->model; }
    // Marks a change: the model's revision moves and the window repaints.
    void Changed() const {
        // For handlers that write model fields directly. Adding or removing points and moving the
        // time axis report through the host's Grew() instead, and do not step the revision here.
        ++host_->model.revision;
        host_->Changed();
    }
    // Handlers call this before they read args[0] and later entries. The count must match exactly,
    // so a surplus argument is refused as well as a missing one.
    static HRESULT Count(Args args, size_t n) {
        return args.size() == n ? S_OK : DISP_E_BADPARAMCOUNT;
    }
    // A caller that does not want the answer passes null; the work of the call is done all the
    // same and the value is dropped.
    static void Answer(COleVariant* result, COleVariant value) {
        if (result != nullptr) *result = std::move(value);
    }
    // A look setting at `path`: recorded as text, nothing drawn from it.
    HRESULT PutLook(const std::string& path, Args args) const {
        if (args.size() != 1) return DISP_E_BADPARAMCOUNT;
        std::string text;
        double number = 0;
        // Text is tried first and kept as given. A value that does not convert to text but does to
        // a number goes through the branch below, and anything else is refused before the model is
        // touched.
        if (args[0].ToText(&text)) {
        } else if (args[0].ToDouble(&number)) {
            char buffer[32];
            // 17 significant digits are enough to read the same double back, so 0.1 is recorded as
            // 0.10000000000000001. The longest such text, with sign, point and a three-digit
            // exponent, is 24 characters and fits the buffer.
            std::snprintf(buffer, sizeof buffer, "%.17g", number);
            text = buffer;
        } else {
            return DISP_E_TYPEMISMATCH;
        }
        // One entry per path: a second put at the same path replaces the first.
        Model().look[path] = text;
        Changed();
        return S_OK;
    }
    // A put of one value into a model field; the type of the field picks the conversion.
    HRESULT Put(Args args, bool* target) const {
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        bool on = false;
        LONG number = 0;
        // A boolean is taken as it is, otherwise any non-zero number counts as true: 1 and -1
        // switch the field on, 0 switches it off. The value goes through a local, so a refused
        // argument leaves the field as it was.
        if (args[0].ToBool(&on)) {
        } else if (args[0].ToLong(&number)) {
            on = number != 0;
        } else {
            return DISP_E_TYPEMISMATCH;
        }
        *target = on;
        Changed();
        return S_OK;
    }
    HRESULT Put(Args args, int* target) const {
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        LONG number = 0;
        // Converted into a local first, so the model's field is written only once the conversion
        // has succeeded.
        if (!args[0].ToLong(&number)) return DISP_E_TYPEMISMATCH;
        *target = number;
        Changed();
        return S_OK;
    }
    HRESULT Put(Args args, double* target) const {
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        // Here the conversion writes straight into the model's field, without a local between. The
        // change is reported only when it succeeded.
        if (!args[0].ToDouble(target)) return DISP_E_TYPEMISMATCH;
        Changed();
        return S_OK;
    }
    HRESULT Put(Args args, std::string* target) const {
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        if (!args[0].ToText(target)) return DISP_E_TYPEMISMATCH;
        Changed();
        return S_OK;
    }
    // Colours travel as Windows RGB in a 32-bit integer; the top byte is ignored.
    HRESULT PutColour(Args args, COLORREF* target) const {
        // The cast to an unsigned COLORREF comes before the mask, so negative numbers work too: -1
        // becomes 0xFFFFFFFF and then 0xFFFFFF, white. 0x020000FF becomes 0x0000FF, red, since red
        // is the lowest byte.
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        LONG colour = 0;
        if (!args[0].ToLong(&colour)) return DISP_E_TYPEMISMATCH;
        *target = static_cast<COLORREF>(colour) & 0xFFFFFF;
        Changed();
        return S_OK;
    }
    std::shared_ptr<ChartHost> host_;
};

// Makes a new object for each property get; nothing is cached. The parts hold no chart state of
// their own, only the host and how to find their piece of the model, so two objects got from the
// same property act alike.
template <typename T, typename... Extra>
COleVariant Object(const std::shared_ptr<ChartHost>& host, Extra... extra) {
    return COleVariant(std::shared_ptr<IDispatch>(std::make_shared<T>(host, extra...)));
}

// Joins the ids walked from the root into a key: parent "17" with id 11 gives "17.11", and an
// empty parent gives "11" alone. The literal paths in the parts below follow the same form, so
// their entries fit together with those built here.
std::string PathOf(const std::string& parent, DISPID id) {
    return parent.empty() ? std::to_string(id) : parent + "." + std::to_string(id);
}

// Everything below a look-only object is look too.
class LookPart : public ChartPart {
public:
    // The path is the whole state of a look object, which lets other parts build a temporary one
    // to pass a call on.
    LookPart(std::shared_ptr<ChartHost> host, std::string path)
        : ChartPart(std::move(host)), path_(std::move(path)) {}
    // No id is refused here. A get answers a deeper look object, not a recorded value, so id 6
    // under "22" leads to "22.6". The flags are compared for equality, as in the parts below: a
    // call that combines method and get in one flags value matches neither.
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        if (flags == DISPATCH_PROPERTYPUT) return PutLook(PathOf(path_, id), args);
        if (flags == DISPATCH_PROPERTYGET) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            Answer(result, Object<LookPart>(host_, PathOf(path_, id)));
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    std::string path_;
};

// A font of the model, found again at each call (its owner may be a series that went).
using FontOf = std::function<ChartFont*(ChartModel&)>;

// Name, size and colour (puts 1 to 3) go into a font of the model; the rest is recorded as look
// under the given path. The font is held as a lookup, not as a pointer, because the model may drop
// its owner between two calls.
class FontPart : public ChartPart {
public:
    FontPart(std::shared_ptr<ChartHost> host, FontOf font, std::string path)
        : ChartPart(std::move(host)), font_(std::move(font)), path_(std::move(path)) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        // Looked up before the flags and id are examined, so each use of a font whose owner is
        // gone fails, recorded look settings included. The pointer is used within this call only.
        ChartFont* font = font_(Model());
        if (font == nullptr) return DISP_E_EXCEPTION;
        if (flags == DISPATCH_PROPERTYPUT) {
            if (id == 1) return Put(args, &font->name);
            if (id == 2) return Put(args, &font->size);
            if (id == 3) return PutColour(args, &font->colour);
        }
        // The id is passed on unchanged and the temporary adds it to the path: put 7 on the
        // header's font is recorded at "22.13.7".
        return LookPart(host_, path_).Invoke(id, flags, args, result);
    }

private:
    FontOf font_;
    std::string path_;
};

// The footer band: text, shown flag and font.
class FooterPart : public ChartPart {
public:
    using ChartPart::ChartPart;
    // The cases drawn from the model come first and the look object takes the rest. A new drawn
    // property has to be tested before that last line, or it would only be recorded.
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        ChartTitle& footer = Model().footer;
        if (flags == DISPATCH_PROPERTYPUT && id == 403) return Put(args, &footer.text);
        if (flags == DISPATCH_PROPERTYPUT && id == 12) return Put(args, &footer.visible);
        if (flags == DISPATCH_PROPERTYGET && id == 403) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            Answer(result, COleVariant(footer.text));
            return S_OK;
        }
        if (flags == DISPATCH_PROPERTYGET && id == 13) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            // The footer is a member of the model itself, so this lookup needs no captured id and
            // gives a font for as long as the host lives.
            Answer(result,
                   Object<FontPart>(host_, FontOf([](ChartModel& m) { return &m.footer.font; }),
                                    std::string("23.13")));
            return S_OK;
        }
        return LookPart(host_, "23").Invoke(id, flags, args, result);
    }
};

// Reached as property 11 of the panel, hence the path "17.11" for everything but the visible flag
// and the two end colours.
class GradientPart : public ChartPart {
public:
    using ChartPart::ChartPart;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        ChartPanel& panel = Model().panel;
        if (flags == DISPATCH_PROPERTYPUT) {
            if (id == 1) return Put(args, &panel.gradientVisible);
            if (id == 2) return PutColour(args, &panel.gradientStart);
            if (id == 3) return PutColour(args, &panel.gradientEnd);
        }
        return LookPart(host_, "17.11").Invoke(id, flags, args, result);
    }
};

class PanelPart : public ChartPart {
public:
    using ChartPart::ChartPart;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        ChartPanel& panel = Model().panel;
        if (flags == DISPATCH_PROPERTYPUT) {
            // These ids are fields of the model's panel. The address passed picks the Put overload
            // by the field's type, so a field that changes its type also changes which arguments
            // it accepts.
            switch (id) {
                case 1:
                    return PutColour(args, &panel.colour);
                case 2:
                    return Put(args, &panel.bevelOuter);
                case 3:
                    return Put(args, &panel.bevelInner);
                case 4:
                    return Put(args, &panel.borderVisible);
                case 5:
                    return PutColour(args, &panel.borderColour);
                case 8:
                    return Put(args, &panel.rounding);
                default:
                    break;
            }
        }
        // Has to stand before the fallback: a look object would answer a get of 11 as well, and
        // the gradient's puts would then be recorded but never reach the panel.
        if (flags == DISPATCH_PROPERTYGET && id == 11) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            Answer(result, Object<GradientPart>(host_));
            return S_OK;
        }
        return LookPart(host_, "17").Invoke(id, flags, args, result);
    }
};

// The 3D switch and depth are kept in the model; other view settings are recorded under "1", this
// object's id at the root.
class AspectPart : public ChartPart {
public:
    using ChartPart::ChartPart;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        if (flags == DISPATCH_PROPERTYPUT && id == 40) return Put(args, &Model().view3D);
        if (flags == DISPATCH_PROPERTYPUT && id == 41) return Put(args, &Model().depth3D);
        return LookPart(host_, "1").Invoke(id, flags, args, result);
    }
};

// Whether the back wall is shown and its size reach the model; other wall settings are recorded
// under "25".
class WallsPart : public ChartPart {
public:
    using ChartPart::ChartPart;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        if (flags == DISPATCH_PROPERTYPUT && id == 3) return Put(args, &Model().backWallVisible);
        if (flags == DISPATCH_PROPERTYPUT && id == 4) return Put(args, &Model().backWallSize);
        return LookPart(host_, "25").Invoke(id, flags, args, result);
    }
};

// Unlike the parts around it, this one has no look fallback, so an id other than these two is an
// error to the caller.
class ZoomPart : public ChartPart {
public:
    using ChartPart::ChartPart;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant*) override {
        if (flags == DISPATCH_PROPERTYPUT && id == 1) return Put(args, &Model().zoomEnabled);
        if (flags == DISPATCH_METHOD && id == 2) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            // The model restores its ranges itself; the Changed() after it is what gets the chart
            // drawn again.
            Model().UnZoom();
            Changed();
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
};

// One class serves both axes; the flag given at construction picks the value axis (true) or the
// time axis (false).
class AxisTitlePart : public ChartPart {
public:
    AxisTitlePart(std::shared_ptr<ChartHost> host, bool vertical)
        : ChartPart(std::move(host)), vertical_(vertical) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant*) override {
        ChartAxis& axis = vertical_ ? Model().valueAxis : Model().timeAxis;
        // Both members are puts of one value, so everything else is turned away here, and the code
        // below can take an id other than 2 to be the angle.
        if (flags != DISPATCH_PROPERTYPUT || (id != 1 && id != 2)) return DISP_E_MEMBERNOTFOUND;
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        if (id == 2) {
            if (!args[0].ToText(&axis.title)) return DISP_E_TYPEMISMATCH;
        } else {
            LONG angle = 0;
            if (!args[0].ToLong(&angle)) return DISP_E_TYPEMISMATCH;
            // The angle is stored as given; no range is checked here.
            axis.titleAngle = angle;
        }
        Changed();
        return S_OK;
    }

private:
    bool vertical_;
};

// The labels of one axis: their format and custom labels go into the model, other puts are
// recorded as look.
class AxisLabelsPart : public ChartPart {
public:
    AxisLabelsPart(std::shared_ptr<ChartHost> host, bool vertical)
        : ChartPart(std::move(host)), vertical_(vertical) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        ChartAxis& axis = vertical_ ? Model().valueAxis : Model().timeAxis;
        const std::string path = vertical_ ? "2.1.11" : "2.4.11";
        if (flags == DISPATCH_PROPERTYPUT) {
            // Only the format text (6) is a field of the axis; every other put ends here as a
            // look.
            if (id != 6) return PutLook(PathOf(path, id), args);
            if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
            if (!args[0].ToText(&axis.labelFormat)) return DISP_E_TYPEMISMATCH;
            Changed();
            return S_OK;
        }
        if (flags == DISPATCH_PROPERTYGET) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            Answer(result, Object<LookPart>(host_, PathOf(path, id)));
            return S_OK;
        }
        if (flags == DISPATCH_METHOD && id == 202) {
            if (HRESULT hr = Count(args, 2); hr != S_OK) return hr;
            double value = 0;
            std::string text;
            if (!args[0].ToDouble(&value) || !args[1].ToText(&text)) return DISP_E_TYPEMISMATCH;
            // Each call appends. Labels are neither sorted nor compared with those already there,
            // so the same value given twice makes two entries.
            axis.customLabels.emplace_back(value, text);
            Changed();
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    bool vertical_;
};

// Ranges, step and length of one axis, and the way to its title and labels. Unknown ids are errors
// here; only three named puts are recorded as look.
class AxisPart : public ChartPart {
public:
    AxisPart(std::shared_ptr<ChartHost> host, bool vertical)
        : ChartPart(std::move(host)), vertical_(vertical) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        ChartAxis& axis = vertical_ ? Model().valueAxis : Model().timeAxis;
        if (flags == DISPATCH_PROPERTYGET) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            // Answers the fields as stored, without a look at the automatic flags or at the range
            // last drawn.
            if (id == 4 || id == 5)
                Answer(result, COleVariant(id == 4 ? axis.maximum : axis.minimum));
            else if (id == 250) {
                // Ours: the axis' length in pixels at the window's size (the plot's width for
                // the time axis, its height for the value axis) in the window's last drawing.
                // As the window last drew it (no layout worked out), else as it would now.
                RECT plot{};
                // Asked by the window's current size. Taking the kept plot first spares a full
                // layout, with its text measuring, at each query.
                if (!host_->picture.KeptPlot(host_->width, host_->height, &plot))
                    plot = host_->CurrentLayout().plot;
                // The edges' difference is the length: a plot from column 60 to column 460 answers
                // 400 for the time axis.
                Answer(result, COleVariant(static_cast<int>(vertical_ ? plot.bottom - plot.top
                                                                      : plot.right - plot.left)));
            } else if (id == 30)
                Answer(result, Object<AxisTitlePart>(host_, vertical_));
            else if (id == 11)
                Answer(result, Object<AxisLabelsPart>(host_, vertical_));
            else
                return DISP_E_MEMBERNOTFOUND;
            return S_OK;
        }
        if (flags == DISPATCH_PROPERTYPUT) {
            // These three have no field in the model, so they are recorded only, under the axis'
            // own path.
            if (id == 7 || id == 211 || id == 212)
                return PutLook(PathOf(vertical_ ? "2.1" : "2.4", id), args);
            // Each put touches one field. Putting a maximum or minimum leaves the automatic flags
            // as they are; they are set by puts 2 and 3, by put 1 for both ends at once, or by
            // method 53.
            switch (id) {
                case 2:
                    return Put(args, &axis.automaticMaximum);
                case 3:
                    return Put(args, &axis.automaticMinimum);
                case 4:
                    return Put(args, &axis.maximum);
                case 5:
                    return Put(args, &axis.minimum);
                default:
                    break;
            }
            if (id != 1 && id != 9) return DISP_E_MEMBERNOTFOUND;
            if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
            if (id == 1) {
                bool on = true;
                if (!args[0].ToBool(&on)) return DISP_E_TYPEMISMATCH;
                // All three flags move together, so a later put of 2 or 3 can still set one end
                // apart from the other.
                axis.automatic = axis.automaticMinimum = axis.automaticMaximum = on;
            } else {
                double step = 0;
                if (!args[0].ToDouble(&step)) return DISP_E_TYPEMISMATCH;
                // Zero stands for no step of its own. Negative steps and NaN end up there too,
                // since neither is greater than 0.
                axis.increment = step > 0 ? step : 0.0;
            }
            Changed();
            return S_OK;
        }
        if (flags == DISPATCH_METHOD && id == 53) {
            if (HRESULT hr = Count(args, 2); hr != S_OK) return hr;
            double low = 0, high = 0;
            // Both ends are converted before the axis is touched, so a bad second argument cannot
            // leave half a range behind.
            if (!args[0].ToDouble(&low) || !args[1].ToDouble(&high)) return DISP_E_TYPEMISMATCH;
            // The same range set again changes nothing: the kept drawing stays good.
            if (!axis.automatic && !axis.automaticMinimum && !axis.automaticMaximum &&
                axis.minimum == low && axis.maximum == high)
                return S_OK;
            // Only the time axis takes this way, since only its move can be shown by shifting the
            // old picture sideways. The value axis goes on below and is reported as a full change.
            if (!vertical_) {
                // A move of the time axis alone: the kept drawing may scroll by whole columns.
                Model().SetTimeRange(low, high);
                host_->Grew();
                return S_OK;
            }
            axis.minimum = low;
            axis.maximum = high;
            // Clearing all three flags makes the range fixed, and it is also what lets the
            // comparison above recognise the same range next time: 0 to 100 set twice draws once.
            axis.automatic = axis.automaticMinimum = axis.automaticMaximum = false;
            Changed();
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    bool vertical_;
};

class AxesPart : public ChartPart {
public:
    using ChartPart::ChartPart;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        if (flags != DISPATCH_PROPERTYGET || (id != 1 && id != 4)) return DISP_E_MEMBERNOTFOUND;
        if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
        // Id 1 is the value axis and 4 the time axis, so the comparison gives the flag the axis
        // objects expect.
        Answer(result, Object<AxisPart>(host_, id == 1));
        return S_OK;
    }
};

// A second way to the header's text: it writes the same string as put 403 of the header, and
// whichever put comes last counts.
class HeaderTextPart : public ChartPart {
public:
    using ChartPart::ChartPart;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        if (flags == DISPATCH_PROPERTYPUT && id == 201) {
            if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
            if (!args[0].ToText(&Model().header)) return DISP_E_TYPEMISMATCH;
            Changed();
            return S_OK;
        }
        return LookPart(host_, "22.6").Invoke(id, flags, args, result);
    }
};

class HeaderPart : public ChartPart {
public:
    using ChartPart::ChartPart;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        if (flags == DISPATCH_PROPERTYPUT && id == 403) {
            if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
            if (!args[0].ToText(&Model().header)) return DISP_E_TYPEMISMATCH;
            Changed();
            return S_OK;
        }
        if (flags == DISPATCH_PROPERTYPUT && id == 12) return Put(args, &Model().headerVisible);
        // The three gets with an answer of their own are taken out together, so the argument count
        // is checked once. Other gets fall through to a look object under "22".
        if (flags == DISPATCH_PROPERTYGET && (id == 6 || id == 13 || id == 403)) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            if (id == 6)
                Answer(result, Object<HeaderTextPart>(host_));
            else if (id == 13)
                Answer(result,
                       Object<FontPart>(host_, FontOf([](ChartModel& m) { return &m.headerFont; }),
                                        std::string("22.13")));
            else
                Answer(result, COleVariant(Model().header));
            return S_OK;
        }
        return LookPart(host_, "22").Invoke(id, flags, args, result);
    }
};

class LegendPart : public ChartPart {
public:
    using ChartPart::ChartPart;
    // The three members are told apart by flags and id together; once 18 and 19 are dealt with,
    // everything but put 17 is refused.
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant*) override {
        if (flags == DISPATCH_PROPERTYPUT && id == 18) {
            if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
            LONG position = 0;
            if (!args[0].ToLong(&position)) return DISP_E_TYPEMISMATCH;
            // Checked before it is stored, both ends included. The test relies on the legend
            // constants running without gaps from left to bottom, so a new position has to lie
            // between them or the test must change.
            if (position < kLegendLeft || position > kLegendBottom) return DISP_E_BADINDEX;
            Model().legendPosition = position;
            Changed();
            return S_OK;
        }
        if (flags == DISPATCH_METHOD && id == 19) {
            if (HRESULT hr = Count(args, 2); hr != S_OK) return hr;
            LONG item = 0;
            std::string text;
            if (!args[0].ToLong(&item) || !args[1].ToText(&text)) return DISP_E_TYPEMISMATCH;
            // Only negative items are refused here; the number is not compared with what the
            // legend lists at the moment. A later text for the same item replaces the earlier one.
            if (item < 0) return DISP_E_BADINDEX;
            Model().legendTexts[item] = text;
            Changed();
            return S_OK;
        }
        if (flags != DISPATCH_PROPERTYPUT || id != 17) return DISP_E_MEMBERNOTFOUND;
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        bool shown = true;
        if (!args[0].ToBool(&shown)) return DISP_E_TYPEMISMATCH;
        Model().legendVisible = shown;
        Changed();
        return S_OK;
    }
};

// Writes the chart to a file in the format fixed at construction. The picture has the host's width
// and height, so it follows the window's size, not a size given by the caller.
class PictureExportPart : public ChartPart {
public:
    PictureExportPart(std::shared_ptr<ChartHost> host, tarvex::ImageFormat format)
        : ChartPart(std::move(host)), format_(format) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant*) override {
        if (flags != DISPATCH_METHOD || id != 13) return DISP_E_MEMBERNOTFOUND;
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        std::string path;
        if (!args[0].ToText(&path)) return DISP_E_TYPEMISMATCH;
        // Export takes the model as const and cannot work out derived series itself. Without this
        // call, points added since the last drawing could be absent from them in the picture.
        Model().UpdateDerived();
        const tarvex::ImageError e =
            ExportChartImage(Model(), host_->width, host_->height, path, format_);
        // Whatever went wrong with the picture, the caller sees the same exception code; the kind
        // of ImageError ends here.
        return e == tarvex::ImageError::None ? S_OK : DISP_E_EXCEPTION;
    }

private:
    tarvex::ImageFormat format_;
};

// 13 leads to PNG and 14 to GIF. The object answered writes the file through a method that is also
// numbered 13.
class ExportPart : public ChartPart {
public:
    using ChartPart::ChartPart;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        if (flags != DISPATCH_PROPERTYGET || (id != 13 && id != 14)) return DISP_E_MEMBERNOTFOUND;
        if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
        Answer(result, Object<PictureExportPart>(
                           host_, id == 13 ? tarvex::ImageFormat::Png : tarvex::ImageFormat::Gif));
        return S_OK;
    }
};

// The base of the objects that belong to one series.
class SeriesMember : public ChartPart {
public:
    // Keeps the series' id, not its address or position: an address could dangle and a position
    // could come to mean another series.
    SeriesMember(std::shared_ptr<ChartHost> host, unsigned id)
        : ChartPart(std::move(host)), id_(id) {}

protected:
    // Searches anew at each call and gives null once the series is gone. Handlers must check this
    // before using it and must not keep the pointer beyond the call.
    ChartSeries* Own() const { return Model().SeriesById(id_); }
    // Turns the id into the current position, which the model's point and function methods and the
    // hit test take. A search over all series; -1 when the id is no longer there.
    int Index() const {
        for (int i = 0; i < Model().SeriesCount(); ++i)
            if (Model().SeriesAt(i)->id == id_) return i;
        return -1;
    }
    unsigned id_;
};

class XValuesPart : public SeriesMember {
public:
    using SeriesMember::SeriesMember;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant*) override {
        if (flags != DISPATCH_PROPERTYPUT || id != 2) return DISP_E_MEMBERNOTFOUND;
        ChartSeries* s = Own();
        // Tested before the arguments, so a removed series answers the exception code whatever was
        // passed.
        if (s == nullptr) return DISP_E_EXCEPTION;
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        bool dates = false;
        if (!args[0].ToBool(&dates)) return DISP_E_TYPEMISMATCH;
        s->xDateTime = dates;
        Changed();
        return S_OK;
    }
};

class GaugeTicksPart : public SeriesMember {
public:
    // One class for both kinds of tick marks: `minor` is true for 421 and false for 420.
    GaugeTicksPart(std::shared_ptr<ChartHost> host, unsigned id, bool minor)
        : SeriesMember(std::move(host), id), minor_(minor) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        ChartSeries* s = Own();
        if (s == nullptr) return DISP_E_EXCEPTION;
        ChartGauge& g = s->gauge;
        if (flags == DISPATCH_PROPERTYPUT) {
            // The step belongs to the main ticks alone and the count (2) to the minor ones, while
            // the length (1) exists for both. An id of the other kind falls through, so put 2 on
            // the main ticks is recorded at "series.239.420.2".
            if (!minor_ && id == 9) return Put(args, &g.tickStep);
            if (id == 1) return Put(args, minor_ ? &g.minorTickLength : &g.tickLength);
            if (minor_ && id == 2) return Put(args, &g.minorTickCount);
        }
        return LookPart(host_, minor_ ? "series.239.421" : "series.239.420")
            .Invoke(id, flags, args, result);
    }

private:
    bool minor_;
};

// A coloured band of a dial (0 or 1).
class GaugeBandPart : public SeriesMember {
public:
    GaugeBandPart(std::shared_ptr<ChartHost> host, unsigned id, int band)
        : SeriesMember(std::move(host), id), band_(band) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant*) override {
        ChartSeries* s = Own();
        if (s == nullptr) return DISP_E_EXCEPTION;
        // The index is not checked here. GaugePart makes these objects for ids 430 and 431 only,
        // which gives 0 or 1; a further band needs its place in the gauge's array first.
        ChartGaugeBand& band = s->gauge.bands[band_];
        if (flags != DISPATCH_PROPERTYPUT) return DISP_E_MEMBERNOTFOUND;
        switch (id) {
            case 1:
                return Put(args, &band.start);
            case 2:
                return Put(args, &band.end);
            case 3:
                return PutColour(args, &band.colour);
            case 4:
                return Put(args, &band.visible);
            default:
                return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    int band_;
};

// The dial's hand (or its centre): colour and whether it has an outline.
class GaugePointerPart : public SeriesMember {
public:
    // The hand and the centre take the same two puts, so one class serves both and the flag picks
    // which pair of fields is written.
    GaugePointerPart(std::shared_ptr<ChartHost> host, unsigned id, bool centre)
        : SeriesMember(std::move(host), id), centre_(centre) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant*) override {
        ChartSeries* s = Own();
        if (s == nullptr) return DISP_E_EXCEPTION;
        ChartGauge& g = s->gauge;
        if (flags == DISPATCH_PROPERTYPUT && id == 1)
            return PutColour(args, centre_ ? &g.centreColour : &g.handColour);
        if (flags == DISPATCH_PROPERTYPUT && id == 2)
            return Put(args, centre_ ? &g.centreOutline : &g.handOutline);
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    bool centre_;
};

// The dial of one series. Its parts are answered as objects, its own fields are written here, and
// what neither covers is recorded as look under "series.239".
class GaugePart : public SeriesMember {
public:
    using SeriesMember::SeriesMember;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        ChartSeries* s = Own();
        if (s == nullptr) return DISP_E_EXCEPTION;
        if (flags == DISPATCH_PROPERTYGET) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            switch (id) {
                case 420:
                case 421:
                    Answer(result, Object<GaugeTicksPart>(host_, id_, id == 421));
                    return S_OK;
                case 430:
                case 431:
                    Answer(result, Object<GaugeBandPart>(host_, id_, id - 430));
                    // 430 becomes band 0 and 431 band 1.
                    return S_OK;
                case 440:
                case 441:
                    Answer(result, Object<GaugePointerPart>(host_, id_, id == 441));
                    return S_OK;
                case 461: {
                    // A copy of the id for the lambda. The font object may outlive this gauge
                    // object, so the lambda must not reach for a member through `this`; it finds
                    // the series again by id and gives null when it is gone.
                    const unsigned series = id_;
                    Answer(result, Object<FontPart>(host_, FontOf([series](ChartModel& m) {
                                                        ChartSeries* own = m.SeriesById(series);
                                                        return own ? &own->gauge.font : nullptr;
                                                    }),
                                                    std::string("series.239.461")));
                    return S_OK;
                }
                default:
                    break;
            }
        }
        if (flags == DISPATCH_PROPERTYPUT) {
            switch (id) {
                case 450:
                    return PutColour(args, &s->gauge.faceColour);
                case 451:
                    return PutColour(args, &s->gauge.frameColour);
                case 452:
                    return Put(args, &s->gauge.labelSize);
                case 460:
                    return Put(args, &s->gauge.text);
                default:
                    break;
            }
        }
        if (flags == DISPATCH_METHOD && id == 462) {
            if (HRESULT hr = Count(args, 2); hr != S_OK) return hr;
            LONG marker = 0;
            std::string text;
            if (!args[0].ToLong(&marker) || !args[1].ToText(&text)) return DISP_E_TYPEMISMATCH;
            // Two markers exist, 0 and 1; the test keeps the index inside them before the text is
            // stored.
            if (marker < 0 || marker > 1) return DISP_E_BADINDEX;
            s->gauge.markers[marker] = text;
            Changed();
            return S_OK;
        }
        // The numeric settings share one conversion: the id picks the field here, and the count,
        // type check and change report follow once for all of them.
        double* target = nullptr;
        if (flags == DISPATCH_PROPERTYPUT) {
            if (id == 304)
                target = &s->gauge.maximum;
            else if (id == 408)
                target = &s->gauge.totalAngle;
            else if (id == 203)
                target = &s->gauge.value;
        }
        // The last resort for everything not matched above. A get or put becomes a look, while an
        // unknown method is answered with "member not found" by the look object.
        if (target == nullptr) return LookPart(host_, "series.239").Invoke(id, flags, args, result);
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        if (!args[0].ToDouble(target)) return DISP_E_TYPEMISMATCH;
        Changed();
        return S_OK;
    }
};

// The members of a series that may be got as objects with nothing but recorded settings below
// them. An id missing here, and not handled by SeriesPart itself, is an error on a get.
bool IsSeriesLookObject(DISPID id) {
    switch (id) {
        case 2:
        case 4:
        case 12:
        case 13:
        case 14:
        case 21:
        case 22:
        case 23:
        case 30:
        case 205:
            return true;
        default:
            return false;
    }
}

class MarksPart : public SeriesMember {
public:
    using SeriesMember::SeriesMember;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        ChartSeries* s = Own();
        if (s == nullptr) return DISP_E_EXCEPTION;
        // Whether marks are shown is drawn, so it goes to the series; all other mark settings are
        // recorded under "series.14".
        if (flags == DISPATCH_PROPERTYPUT && id == 9) return Put(args, &s->marksVisible);
        return LookPart(host_, "series.14").Invoke(id, flags, args, result);
    }
};

// A look object below a series (its area or bar settings): every put is recorded as a look;
// the pens of an area's edge (2 -> 4) and of bars (4 -> 23) take their colour (put 1) and shown
// flag (put 4), and an area's transparency (2: put 82) is drawn too.
class SeriesLookPart : public SeriesMember {
public:
    SeriesLookPart(std::shared_ptr<ChartHost> host, unsigned id, std::string path)
        : SeriesMember(std::move(host), id), path_(std::move(path)) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        // `path_` names this object and `path` the member called: put 1 on the object "series.2.4"
        // has the path "series.2.4.1".
        const std::string path = PathOf(path_, id);
        if (flags == DISPATCH_PROPERTYGET) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            // Stays a SeriesLookPart at each level, unlike LookPart, so that the series' id is
            // still at hand when a put reaches an edge pen further down.
            Answer(result, Object<SeriesLookPart>(host_, id_, path));
            return S_OK;
        }
        if (flags != DISPATCH_PROPERTYPUT) return DISP_E_MEMBERNOTFOUND;
        ChartSeries* s = Own();
        if (s == nullptr) return DISP_E_EXCEPTION;
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        // Decided by the object's own path: under these two the ids 1 and 4 mean an edge's colour
        // and shown flag, elsewhere the same ids are plain looks.
        const bool edge = path_ == "series.2.4" || path_ == "series.4.23";
        LONG number = 0;
        bool on = false;
        if (edge && id == 1) {
            if (!args[0].ToLong(&number)) return DISP_E_TYPEMISMATCH;
            s->edgeColour = static_cast<COLORREF>(number) & 0xFFFFFF;
        } else if (edge && id == 4) {
            if (!args[0].ToBool(&on)) return DISP_E_TYPEMISMATCH;
            s->edgeVisible = on;
        } else if (path == "series.2.82") {
            if (!args[0].ToLong(&number)) return DISP_E_TYPEMISMATCH;
            // The drawn value is held within 0 to 100, so 130 becomes 100 and -5 becomes 0. The
            // look recorded below keeps the text of the argument as it came.
            s->transparency = std::clamp(static_cast<int>(number), 0, 100);
        }
        // Reached by the drawn settings too. PutLook reports the change, so the branches above do
        // not do it themselves.
        return PutLook(path, args);
    }

private:
    std::string path_;
};

// One series, bound by id. Gets lead to its parts, puts set its title, colour and function, and
// methods add, remove and find points.
class SeriesPart : public SeriesMember {
public:
    using SeriesMember::SeriesMember;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        ChartSeries* s = Own();
        if (s == nullptr) return DISP_E_EXCEPTION;
        if (flags == DISPATCH_PROPERTYGET) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            // The order matters: 2, 4 and 14 are also in IsSeriesLookObject, and tested there
            // first they would answer plain look objects whose puts never reach the series.
            if (id == 43)
                Answer(result, Object<XValuesPart>(host_, id_));
            else if (id == 14)
                Answer(result, Object<MarksPart>(host_, id_));
            else if (id == 239)
                Answer(result, Object<GaugePart>(host_, id_));
            else if (id == 2 || id == 4)
                Answer(result, Object<SeriesLookPart>(host_, id_, PathOf("series", id)));
            else if (IsSeriesLookObject(id))
                Answer(result, Object<LookPart>(host_, PathOf("series", id)));
            else
                return DISP_E_MEMBERNOTFOUND;
            return S_OK;
        }
        if (flags == DISPATCH_PROPERTYPUT) {
            // Recorded only; these two do not touch the series.
            if (id == 38 || id == 246) return PutLook(PathOf("series", id), args);
            if (id == 26) return Put(args, &s->title);
            if (id == 40 || id == 41) return PutFunction(*s, id, args);
            if (id != 20) return DISP_E_MEMBERNOTFOUND;
            if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
            LONG colour = 0;
            if (!args[0].ToLong(&colour)) return DISP_E_TYPEMISMATCH;
            s->colour = static_cast<COLORREF>(colour) & 0xFFFFFF;
            Changed();
            return S_OK;
        }
        if (flags != DISPATCH_METHOD) return DISP_E_MEMBERNOTFOUND;
        switch (id) {
            case 48:
                return AddPoint(args, result);
            case 46:
                return AddValue(args, result);
            case 49:
                return RemoveFirst(args, result);
            case 57:
                return PointAt(args, result);
            case 65:
            case 67:
                return ValueAt(id == 65, args, result);
            default:
                return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    // 40 names the source ("Series" and its index), 41 the function; either keeps the other.
    HRESULT PutFunction(const ChartSeries& s, DISPID id, Args args) {
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        // Starts from both present settings and replaces the one that was put, since the model
        // takes the pair together. Putting the source keeps the function's code, and putting the
        // code keeps the source.
        int function = s.function;
        std::string source = s.source;
        LONG code = 0;
        if (id == 40 ? !args[0].ToText(&source) : !args[0].ToLong(&code))
            return DISP_E_TYPEMISMATCH;
        if (id == 41) function = code;
        // The model judges the pair and may refuse it. Nothing has been written to the series by
        // then, as the new values are still locals here.
        if (!Model().SetFunction(Index(), function, source)) return DISP_E_BADINDEX;
        host_->Changed();
        return S_OK;
    }
    // Reports a bad type as false instead of an HRESULT, so the add methods can test it in one
    // condition with their other arguments.
    static bool Colour(const COleVariant& v, COLORREF* out) {
        LONG c = 0;
        if (!v.ToLong(&c)) return false;
        *out = static_cast<COLORREF>(c) & 0xFFFFFF;
        return true;
    }
    HRESULT AddPoint(Args args, COleVariant* result) {
        if (HRESULT hr = Count(args, 4); hr != S_OK) return hr;
        double x = 0, y = 0;
        std::string label;
        COLORREF colour = 0;
        // All four arguments must convert before the model is called, so a bad label or colour
        // never leaves a point half made.
        if (!args[0].ToDouble(&x) || !args[1].ToDouble(&y) || !args[2].ToText(&label) ||
            !Colour(args[3], &colour))
            return DISP_E_TYPEMISMATCH;
        const int index = Model().AddPoint(Index(), x, y, label, colour);
        // Reported as growth, not as a general change, like a move of the time axis: a drawing
        // already made can then be extended instead of thrown away.
        host_->Grew();
        Answer(result, COleVariant(index));
        return S_OK;
    }
    HRESULT RemoveFirst(Args args, COleVariant* result) {
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        LONG count = 0;
        if (!args[0].ToLong(&count)) return DISP_E_TYPEMISMATCH;
        // Gives the number of points left, or a negative number when the model refuses.
        const int left = Model().RemoveFirstPoints(Index(), static_cast<int>(count));
        if (left < 0) return DISP_E_BADINDEX;
        // With a count of 0 or less the host is not told, so such a call causes no repaint; the
        // number left is still answered.
        if (count > 0) host_->Grew();
        Answer(result, COleVariant(left));
        return S_OK;
    }
    // Like AddPoint but without an x from the caller: three arguments, and the model places the
    // value itself.
    HRESULT AddValue(Args args, COleVariant* result) {
        if (HRESULT hr = Count(args, 3); hr != S_OK) return hr;
        double value = 0;
        std::string label;
        COLORREF colour = 0;
        if (!args[0].ToDouble(&value) || !args[1].ToText(&label) || !Colour(args[2], &colour))
            return DISP_E_TYPEMISMATCH;
        const int index = Model().AddValue(Index(), value, label, colour);
        host_->Grew();
        Answer(result, COleVariant(index));
        return S_OK;
    }
    HRESULT PointAt(Args args, COleVariant* result) {
        if (HRESULT hr = Count(args, 2); hr != S_OK) return hr;
        LONG x = 0, y = 0;
        if (!args[0].ToLong(&x) || !args[1].ToLong(&y)) return DISP_E_TYPEMISMATCH;
        // The layout is worked out for the host's size at this moment, so the position is read as
        // client pixels of the window as it now is. The answer is the point's index, or -1 when
        // none is near enough.
        Answer(result, COleVariant(HitTestPoint(Model(), host_->CurrentLayout(), Index(), x, y)));
        return S_OK;
    }
    // 65 asks for the x value at a client column and 67 for the y value at a client row. Each call
    // lays the chart out again, so many questions in a row cost as many layouts.
    HRESULT ValueAt(bool horizontal, Args args, COleVariant* result) {
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        LONG pixel = 0;
        if (!args[0].ToLong(&pixel)) return DISP_E_TYPEMISMATCH;
        const ChartLayout layout = host_->CurrentLayout();
        Answer(result,
               COleVariant(horizontal ? ScreenToX(layout, pixel) : ScreenToY(layout, pixel)));
        return S_OK;
    }
};

// The entry object. Gets lead to the parts of the chart; methods add, find and remove series and
// turn a step code into days.
class ChartRoot : public ChartPart {
public:
    using ChartPart::ChartPart;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        if (flags == DISPATCH_PROPERTYGET) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            // These ids are also the first number of the look paths below: "22" for the header,
            // "17" for the panel, "1" for the view.
            switch (id) {
                case 2:
                    Answer(result, Object<AxesPart>(host_));
                    return S_OK;
                case 22:
                    Answer(result, Object<HeaderPart>(host_));
                    return S_OK;
                case 15:
                    Answer(result, Object<LegendPart>(host_));
                    return S_OK;
                case 9:
                    Answer(result, Object<ExportPart>(host_));
                    return S_OK;
                case 1:
                    Answer(result, Object<AspectPart>(host_));
                    return S_OK;
                case 17:
                    Answer(result, Object<PanelPart>(host_));
                    return S_OK;
                case 23:
                    Answer(result, Object<FooterPart>(host_));
                    return S_OK;
                case 25:
                    Answer(result, Object<WallsPart>(host_));
                    return S_OK;
                case 26:
                    Answer(result, Object<ZoomPart>(host_));
                    return S_OK;
                default:
                    return DISP_E_MEMBERNOTFOUND;
            }
        }
        if (flags != DISPATCH_METHOD) return DISP_E_MEMBERNOTFOUND;
        switch (id) {
            case 28: {
                if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
                LONG kind = 0;
                if (!args[0].ToLong(&kind)) return DISP_E_TYPEMISMATCH;
                const int index = Model().AddSeries(kind);
                // A negative index means the model did not take the kind; nothing was added, so
                // the host is not told.
                if (index < 0) return DISP_E_BADINDEX;
                host_->Changed();
                Answer(result, COleVariant(index));
                return S_OK;
            }
            case 56: {
                if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
                LONG index = 0;
                if (!args[0].ToLong(&index)) return DISP_E_TYPEMISMATCH;
                const ChartSeries* s = Model().SeriesAt(index);
                if (s == nullptr) return DISP_E_BADINDEX;
                // The caller gives a position, but the object is bound to the id found there, so
                // it keeps meaning the same series if positions shift later.
                Answer(result, Object<SeriesPart>(host_, s->id));
                return S_OK;
            }
            case 37:
            case 55:
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
                // 37 drops the series alone, 55 resets the model; both end in the same report to
                // the host.
                if (id == 37)
                    Model().RemoveAllSeries();
                else
                    Model().Reset();
                host_->Changed();
                return S_OK;
            case 33: {
                if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
                LONG code = 0;
                if (!args[0].ToLong(&code)) return DISP_E_TYPEMISMATCH;
                const double days = DateTimeStepDays(code);
                // Exactly 0.0 is how an unknown code is told from a real step. The call only
                // answers a number, so no change is reported.
                if (days == 0.0) return DISP_E_BADINDEX;
                Answer(result, COleVariant(days));
                return S_OK;
            }
            default:
                return DISP_E_MEMBERNOTFOUND;
        }
    }
};

}  // namespace

// The one way in from outside: the part classes are local to this file and are created as callers
// walk down from the root. The object returned shares the host with the caller.
std::shared_ptr<IDispatch> MakeChartDispatch(const std::shared_ptr<ChartHost>& host) {
    return std::make_shared<ChartRoot>(host);
}

}  // namespace chart
