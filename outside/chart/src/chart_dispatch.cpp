// The chart's automation objects: one small class per object of the dispatch paths, each
// answering only its own ids (see chart/chart.h). Every object reaches the model through the
// shared host; series objects find their series by id, so one removed meanwhile answers an
// error instead of touching freed memory.
#include <cstdio>
#include <string>

#include "chart_host.h"

namespace chart {

ChartLayout ChartHost::CurrentLayout() const {
    HDC dc = CreateCompatibleDC(nullptr);
    const ChartLayout layout = LayoutChart(model, dc, RECT{0, 0, width, height});
    DeleteDC(dc);
    return layout;
}

namespace {

using Args = std::span<const COleVariant>;

// The base of every chart object: the host, and the checks of argument lists.
class ChartPart : public IDispatch {
public:
    explicit ChartPart(std::shared_ptr<ChartHost> host) : host_(std::move(host)) {}

protected:
    ChartModel& Model() const { return host_->model; }
    // Marks a change: the model's revision moves and the window repaints.
    void Changed() const {
        ++host_->model.revision;
        host_->Changed();
    }
    static HRESULT Count(Args args, size_t n) {
        return args.size() == n ? S_OK : DISP_E_BADPARAMCOUNT;
    }
    static void Answer(COleVariant* result, COleVariant value) {
        if (result != nullptr) *result = std::move(value);
    }
    // A look setting at `path`: recorded as text, nothing drawn from it.
    HRESULT PutLook(const std::string& path, Args args) const {
        if (args.size() != 1) return DISP_E_BADPARAMCOUNT;
        std::string text;
        double number = 0;
        if (args[0].ToText(&text)) {
        } else if (args[0].ToDouble(&number)) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.17g", number);
            text = buffer;
        } else {
            return DISP_E_TYPEMISMATCH;
        }
        Model().look[path] = text;
        Changed();
        return S_OK;
    }
    std::shared_ptr<ChartHost> host_;
};

template <typename T, typename... Extra>
COleVariant Object(const std::shared_ptr<ChartHost>& host, Extra... extra) {
    return COleVariant(std::shared_ptr<IDispatch>(std::make_shared<T>(host, extra...)));
}

std::string PathOf(const std::string& parent, DISPID id) {
    return parent.empty() ? std::to_string(id) : parent + "." + std::to_string(id);
}

// Everything below a look-only object is look too.
class LookPart : public ChartPart {
public:
    LookPart(std::shared_ptr<ChartHost> host, std::string path)
        : ChartPart(std::move(host)), path_(std::move(path)) {}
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

class AxisTitlePart : public ChartPart {
public:
    AxisTitlePart(std::shared_ptr<ChartHost> host, bool vertical)
        : ChartPart(std::move(host)), vertical_(vertical) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant*) override {
        ChartAxis& axis = vertical_ ? Model().valueAxis : Model().timeAxis;
        if (flags != DISPATCH_PROPERTYPUT || (id != 1 && id != 2)) return DISP_E_MEMBERNOTFOUND;
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        if (id == 2) {
            if (!args[0].ToText(&axis.title)) return DISP_E_TYPEMISMATCH;
        } else {
            LONG angle = 0;
            if (!args[0].ToLong(&angle)) return DISP_E_TYPEMISMATCH;
            axis.titleAngle = angle;
        }
        Changed();
        return S_OK;
    }

private:
    bool vertical_;
};

class AxisLabelsPart : public ChartPart {
public:
    AxisLabelsPart(std::shared_ptr<ChartHost> host, bool vertical)
        : ChartPart(std::move(host)), vertical_(vertical) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        ChartAxis& axis = vertical_ ? Model().valueAxis : Model().timeAxis;
        const std::string path = vertical_ ? "2.1.11" : "2.4.11";
        if (flags == DISPATCH_PROPERTYPUT) {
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
            axis.customLabels.emplace_back(value, text);
            Changed();
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    bool vertical_;
};

class AxisPart : public ChartPart {
public:
    AxisPart(std::shared_ptr<ChartHost> host, bool vertical)
        : ChartPart(std::move(host)), vertical_(vertical) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        ChartAxis& axis = vertical_ ? Model().valueAxis : Model().timeAxis;
        if (flags == DISPATCH_PROPERTYGET) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            if (id == 30)
                Answer(result, Object<AxisTitlePart>(host_, vertical_));
            else if (id == 11)
                Answer(result, Object<AxisLabelsPart>(host_, vertical_));
            else
                return DISP_E_MEMBERNOTFOUND;
            return S_OK;
        }
        if (flags == DISPATCH_PROPERTYPUT) {
            if (id == 7 || id == 211 || id == 212)
                return PutLook(PathOf(vertical_ ? "2.1" : "2.4", id), args);
            if (id != 1 && id != 9) return DISP_E_MEMBERNOTFOUND;
            if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
            if (id == 1) {
                bool on = true;
                if (!args[0].ToBool(&on)) return DISP_E_TYPEMISMATCH;
                axis.automatic = on;
            } else {
                double step = 0;
                if (!args[0].ToDouble(&step)) return DISP_E_TYPEMISMATCH;
                axis.increment = step > 0 ? step : 0.0;
            }
            Changed();
            return S_OK;
        }
        if (flags == DISPATCH_METHOD && id == 53) {
            if (HRESULT hr = Count(args, 2); hr != S_OK) return hr;
            double low = 0, high = 0;
            if (!args[0].ToDouble(&low) || !args[1].ToDouble(&high)) return DISP_E_TYPEMISMATCH;
            axis.minimum = low;
            axis.maximum = high;
            axis.automatic = false;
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
        Answer(result, Object<AxisPart>(host_, id == 1));
        return S_OK;
    }
};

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
        if (flags == DISPATCH_PROPERTYGET && id == 6) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            Answer(result, Object<HeaderTextPart>(host_));
            return S_OK;
        }
        return LookPart(host_, "22").Invoke(id, flags, args, result);
    }
};

class LegendPart : public ChartPart {
public:
    using ChartPart::ChartPart;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant*) override {
        if (flags != DISPATCH_PROPERTYPUT || id != 17) return DISP_E_MEMBERNOTFOUND;
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        bool shown = true;
        if (!args[0].ToBool(&shown)) return DISP_E_TYPEMISMATCH;
        Model().legendVisible = shown;
        Changed();
        return S_OK;
    }
};

class PictureExportPart : public ChartPart {
public:
    PictureExportPart(std::shared_ptr<ChartHost> host, tarvex::ImageFormat format)
        : ChartPart(std::move(host)), format_(format) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant*) override {
        if (flags != DISPATCH_METHOD || id != 13) return DISP_E_MEMBERNOTFOUND;
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        std::string path;
        if (!args[0].ToText(&path)) return DISP_E_TYPEMISMATCH;
        const tarvex::ImageError e =
            ExportChartImage(Model(), host_->width, host_->height, path, format_);
        return e == tarvex::ImageError::None ? S_OK : DISP_E_EXCEPTION;
    }

private:
    tarvex::ImageFormat format_;
};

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
    SeriesMember(std::shared_ptr<ChartHost> host, unsigned id)
        : ChartPart(std::move(host)), id_(id) {}

protected:
    ChartSeries* Own() const { return Model().SeriesById(id_); }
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
    using SeriesMember::SeriesMember;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        ChartSeries* s = Own();
        if (s == nullptr) return DISP_E_EXCEPTION;
        if (flags == DISPATCH_PROPERTYPUT && id == 9) {
            if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
            if (!args[0].ToDouble(&s->gauge.tickStep)) return DISP_E_TYPEMISMATCH;
            Changed();
            return S_OK;
        }
        return LookPart(host_, "series.239.420").Invoke(id, flags, args, result);
    }
};

class GaugePart : public SeriesMember {
public:
    using SeriesMember::SeriesMember;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        ChartSeries* s = Own();
        if (s == nullptr) return DISP_E_EXCEPTION;
        if (flags == DISPATCH_PROPERTYGET && id == 420) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            Answer(result, Object<GaugeTicksPart>(host_, id_));
            return S_OK;
        }
        double* target = nullptr;
        if (flags == DISPATCH_PROPERTYPUT) {
            if (id == 304)
                target = &s->gauge.maximum;
            else if (id == 408)
                target = &s->gauge.totalAngle;
            else if (id == 203)
                target = &s->gauge.value;
        }
        if (target == nullptr) return LookPart(host_, "series.239").Invoke(id, flags, args, result);
        if (HRESULT hr = Count(args, 1); hr != S_OK) return hr;
        if (!args[0].ToDouble(target)) return DISP_E_TYPEMISMATCH;
        Changed();
        return S_OK;
    }
};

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

class SeriesPart : public SeriesMember {
public:
    using SeriesMember::SeriesMember;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        ChartSeries* s = Own();
        if (s == nullptr) return DISP_E_EXCEPTION;
        if (flags == DISPATCH_PROPERTYGET) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
            if (id == 43)
                Answer(result, Object<XValuesPart>(host_, id_));
            else if (id == 239)
                Answer(result, Object<GaugePart>(host_, id_));
            else if (IsSeriesLookObject(id))
                Answer(result, Object<LookPart>(host_, PathOf("series", id)));
            else
                return DISP_E_MEMBERNOTFOUND;
            return S_OK;
        }
        if (flags == DISPATCH_PROPERTYPUT) {
            if (id == 38 || id == 246) return PutLook(PathOf("series", id), args);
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
        if (!args[0].ToDouble(&x) || !args[1].ToDouble(&y) || !args[2].ToText(&label) ||
            !Colour(args[3], &colour))
            return DISP_E_TYPEMISMATCH;
        const int index = Model().AddPoint(Index(), x, y, label, colour);
        host_->Changed();
        Answer(result, COleVariant(index));
        return S_OK;
    }
    HRESULT AddValue(Args args, COleVariant* result) {
        if (HRESULT hr = Count(args, 3); hr != S_OK) return hr;
        double value = 0;
        std::string label;
        COLORREF colour = 0;
        if (!args[0].ToDouble(&value) || !args[1].ToText(&label) || !Colour(args[2], &colour))
            return DISP_E_TYPEMISMATCH;
        const int index = Model().AddValue(Index(), value, label, colour);
        host_->Changed();
        Answer(result, COleVariant(index));
        return S_OK;
    }
    HRESULT PointAt(Args args, COleVariant* result) {
        if (HRESULT hr = Count(args, 2); hr != S_OK) return hr;
        LONG x = 0, y = 0;
        if (!args[0].ToLong(&x) || !args[1].ToLong(&y)) return DISP_E_TYPEMISMATCH;
        Answer(result, COleVariant(HitTestPoint(Model(), host_->CurrentLayout(), Index(), x, y)));
        return S_OK;
    }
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

class ChartRoot : public ChartPart {
public:
    using ChartPart::ChartPart;
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        if (flags == DISPATCH_PROPERTYGET) {
            if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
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
                case 17:
                case 25:
                    Answer(result, Object<LookPart>(host_, std::to_string(id)));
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
                Answer(result, Object<SeriesPart>(host_, s->id));
                return S_OK;
            }
            case 37:
            case 55:
                if (HRESULT hr = Count(args, 0); hr != S_OK) return hr;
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

std::shared_ptr<IDispatch> MakeChartDispatch(const std::shared_ptr<ChartHost>& host) {
    return std::make_shared<ChartRoot>(host);
}

}  // namespace chart
