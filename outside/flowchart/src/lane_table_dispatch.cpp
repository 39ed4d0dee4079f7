// The background table's automation object and the chart members that reach tables. A table
// object names its table by serial and finds it again at every call (DISP_E_EXCEPTION once the
// chart dropped it).
#include "lane_table_dispatch.h"

#include <algorithm>

#include "flowchart/lane_table.h"

namespace flowchart {

namespace {

using LaneArgs = std::span<const COleVariant>;

HRESULT LaneCount(LaneArgs args, size_t n) {
    return args.size() == n ? S_OK : DISP_E_BADPARAMCOUNT;
}

void LaneAnswer(COleVariant* result, COleVariant value) {
    if (result != nullptr) *result = std::move(value);
}

bool LaneLong(const COleVariant& v, LONG* out) {
    double d = 0;
    if (v.ToLong(out)) return true;
    if (!v.ToDouble(&d) || !(d > -1e9 && d < 1e9)) return false;
    *out = static_cast<LONG>(d < 0 ? d - 0.5 : d + 0.5);
    return true;
}

bool LaneColour(const COleVariant& v, COLORREF* out) {
    long long n = 0;
    if (!v.ToInt64(&n)) return false;
    *out = static_cast<COLORREF>(n) & 0xFFFFFF;
    return true;
}

// A get () or put (value) of one field; `set` false refuses the value.
template <typename Get, typename Set>
HRESULT LaneProperty(WORD flags, LaneArgs args, COleVariant* result, Get get, Set set) {
    if (flags == DISPATCH_PROPERTYGET) {
        if (HRESULT hr = LaneCount(args, 0); hr != S_OK) return hr;
        LaneAnswer(result, get());
        return S_OK;
    }
    if (flags == DISPATCH_PROPERTYPUT) {
        if (HRESULT hr = LaneCount(args, 1); hr != S_OK) return hr;
        return set(args[0]) ? S_OK : DISP_E_TYPEMISMATCH;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT LaneSetting(Settings& settings, WORD flags, DISPID id, LaneArgs args, COleVariant* result) {
    return LaneProperty(
        flags, args, result, [&settings, id] { return settings.Get(id); },
        [&settings, id](const COleVariant& v) {
            settings.Put(id, 0, v);
            return true;
        });
}

// Table members: 6 fill colour, 7 frame colour, 28 width, 42 columns, 43 rows; methods 33
// (column, row, caption), 49 (row, height), 68 (width, height); 23, 45, 50, 71 stored.
class LaneTablePart : public IDispatch {
public:
    LaneTablePart(std::shared_ptr<FlowChartHost> host, std::uint64_t serial)
        : host_(std::move(host)), serial_(serial) {}
    HRESULT Invoke(DISPID id, WORD flags, LaneArgs args, COleVariant* result) override {
        LaneTable* t = LaneTableBySerial(host_->chart, serial_);
        if (t == nullptr) return DISP_E_EXCEPTION;
        const HRESULT hr = Member(*t, id, flags, args, result);
        if (hr == S_OK && flags != DISPATCH_PROPERTYGET) {
            host_->chart.Changed();
            host_->Changed();
        }
        return hr;
    }

private:
    HRESULT Member(LaneTable& t, DISPID id, WORD flags, LaneArgs args, COleVariant* result) {
        const auto count = [&](int* field) {
            return LaneProperty(
                flags, args, result, [field] { return COleVariant(*field); },
                [field](const COleVariant& v) {
                    LONG n = 0;
                    if (!LaneLong(v, &n) || n < 0 || n > LaneTable::kMaxCells) return false;
                    *field = static_cast<int>(n);
                    return true;
                });
        };
        const auto colour = [&](COLORREF* field) {
            return LaneProperty(
                flags, args, result, [field] { return COleVariant(static_cast<int>(*field)); },
                [field](const COleVariant& v) { return LaneColour(v, field); });
        };
        switch (id) {
            case 6:
                return colour(&t.fillColour);
            case 7:
                return colour(&t.frameColour);
            case 28:
                return LaneProperty(
                    flags, args, result, [&t] { return COleVariant(static_cast<int>(t.Width())); },
                    [&t](const COleVariant& v) {
                        LONG w = 0;
                        if (!LaneLong(v, &w)) return false;
                        t.Resize(w, t.Height());
                        return true;
                    });
            case 42:
                return count(&t.columns);
            case 43:
                return count(&t.rows);
            case 23:
            case 45:
            case 50:
            case 71:
                return LaneSetting(t.settings, flags, id, args, result);
            default:
                break;
        }
        if (flags != DISPATCH_METHOD) return DISP_E_MEMBERNOTFOUND;
        LONG v[2] = {};
        switch (id) {
            case 33: {
                if (HRESULT hr = LaneCount(args, 3); hr != S_OK) return hr;
                std::string text;
                if (!LaneLong(args[0], &v[0]) || !LaneLong(args[1], &v[1]) ||
                    !args[2].ToText(&text))
                    return DISP_E_TYPEMISMATCH;
                if (v[0] < 0 || v[0] >= t.columns || v[1] < 0 || v[1] >= t.rows)
                    return DISP_E_BADINDEX;
                t.captions[{static_cast<int>(v[0]), static_cast<int>(v[1])}] = text;
                return S_OK;
            }
            case 49:
            case 68:
                if (HRESULT hr = LaneCount(args, 2); hr != S_OK) return hr;
                if (!LaneLong(args[0], &v[0]) || !LaneLong(args[1], &v[1]))
                    return DISP_E_TYPEMISMATCH;
                if (id == 68) {
                    t.Resize(v[0], v[1]);
                    return S_OK;
                }
                if (v[0] < 0 || v[0] >= t.rows) return DISP_E_BADINDEX;
                if (v[1] < 0) return DISP_E_TYPEMISMATCH;
                t.rowHeights[static_cast<int>(v[0])] = v[1];
                return S_OK;
            default:
                return DISP_E_MEMBERNOTFOUND;
        }
    }

    std::shared_ptr<FlowChartHost> host_;
    std::uint64_t serial_;
};

}  // namespace

COleVariant LaneTableObject(const std::shared_ptr<FlowChartHost>& host, const LaneTable* table) {
    if (table == nullptr) return COleVariant();
    return COleVariant(
        std::shared_ptr<IDispatch>(std::make_shared<LaneTablePart>(host, table->serial)));
}

bool InvokeLaneMember(const std::shared_ptr<FlowChartHost>& host, DISPID id, WORD flags,
                      LaneArgs args, COleVariant* result, HRESULT* hr) {
    FlowChart& chart = host->chart;
    switch (id) {
        case 72: {
            if (flags != DISPATCH_METHOD) return false;
            LONG v[4] = {};
            *hr = LaneCount(args, 4);
            if (*hr != S_OK) return true;
            for (int i = 0; i < 4; ++i)
                if (!LaneLong(args[i], &v[i])) {
                    *hr = DISP_E_TYPEMISMATCH;
                    return true;
                }
            LaneAnswer(result, LaneTableObject(host, AddLaneTable(chart, v[0], v[1], v[2], v[3])));
            host->Changed();
            return true;
        }
        case 20: {
            // The current box: the box selected last, while it stays selected.
            if (flags != DISPATCH_PROPERTYGET) return false;
            *hr = LaneCount(args, 0);
            if (*hr != S_OK) return true;
            const std::vector<Box*> boxes = chart.SelectedBoxes();
            LaneAnswer(result, boxes.empty() ? COleVariant() : BoxObject(host, boxes.back()));
            return true;
        }
        case 110:
        case 160:
        case 179:
        case 243:
            if (flags != DISPATCH_PROPERTYGET && flags != DISPATCH_PROPERTYPUT) return false;
            *hr = LaneSetting(chart.settings, flags, id, args, result);
            if (*hr == S_OK && flags == DISPATCH_PROPERTYPUT) chart.Changed();
            return true;
        default:
            return false;
    }
}

}  // namespace flowchart
