// Feeds arbitrary bytes to the chart control. The first byte picks the target (modulo 3):
//   0  a sequence of dispatch calls: each call a path of property gets from the chart or from
//      the last object a call gave back (ids drawn from the ids
//      the chart knows, or raw), then a get, put or method with up to four arguments of any type
//      (numbers include NaN, infinities and huge values); after the sequence the chart is laid
//      out, hit-tested and drawn into a small bitmap;
//   1  the rest split at the first NUL into a date label format and a number read as an OLE date;
//   2  date-time step codes (each 4 bytes) and the trend line of points made of the rest.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "chart/chart_model.h"
#include "chart/chart_renderer.h"
#include "chart_host.h"

namespace {

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t Int() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
        return static_cast<int32_t>(v);
    }
    std::string Text() {
        const size_t n = Byte() % 24;
        std::string t;
        for (size_t i = 0; i < n && !Empty(); ++i) t.push_back(static_cast<char>(Byte()));
        return t;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Ids the chart answers somewhere, so that sequences reach deep paths quickly.
constexpr DISPID kIds[] = {1,   2,   4,   6,   9,   11,  13,  14,  15,  17,  20,  22,  25,
                           28,  30,  33,  37,  38,  43,  46,  48,  53,  55,  56,  57,  65,
                           67,  201, 202, 203, 204, 205, 239, 246, 302, 304, 403, 408, 420,
                           7,   211, 212, 3,   5,   12,  18,  19,  23,  26,  40,  41,  421,
                           430, 431, 440, 441, 450, 451, 452, 460, 461, 462, 8,   10};

DISPID Id(Bytes& in) {
    const uint8_t b = in.Byte();
    if (b < 200) return kIds[b % (sizeof kIds / sizeof kIds[0])];
    return in.Int();
}

COleVariant Value(Bytes& in) {
    static const double kOdd[] = {std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  1e308,
                                  -1e308,
                                  0.0,
                                  46376.5,
                                  1e-300};
    switch (in.Byte() % 7) {
        case 0:
            return COleVariant(static_cast<int>(in.Int()));
        case 1:
            return COleVariant(static_cast<int>(static_cast<int8_t>(in.Byte())));
        case 2: {
            const int32_t a = in.Int();
            return COleVariant(static_cast<double>(a) / 256.0);
        }
        case 3:
            return COleVariant(kOdd[in.Byte() % (sizeof kOdd / sizeof kOdd[0])]);
        case 4:
            return COleVariant(in.Text());
        case 5:
            return COleVariant::Bool(in.Byte() & 1);
        default:
            return COleVariant::Omitted();
    }
}

void DispatchSequence(Bytes& in) {
    auto host = std::make_shared<chart::ChartHost>();
    host->width = 64 + in.Byte() % 200;
    host->height = 48 + in.Byte() % 150;
    std::shared_ptr<IDispatch> root = chart::MakeChartDispatch(host);
    std::shared_ptr<IDispatch> last;  // the last object a call gave back (a series, say)
    for (int call = 0; call < 64 && !in.Empty(); ++call) {
        const uint8_t start = in.Byte();
        std::shared_ptr<IDispatch> object = (start & 0x80) && last ? last : root;
        const int depth = start % 4;
        for (int d = 0; d < depth && object; ++d) {
            COleVariant next;
            if (object->Invoke(Id(in), DISPATCH_PROPERTYGET, {}, &next) != S_OK ||
                !next.ToDispatch(&object))
                object.reset();
        }
        if (!object) continue;
        const uint8_t how = in.Byte();
        const WORD flags = how % 3 == 0   ? DISPATCH_METHOD
                           : how % 3 == 1 ? DISPATCH_PROPERTYPUT
                                          : DISPATCH_PROPERTYGET;
        std::vector<COleVariant> args;
        const int count = (how / 3) % 5;
        for (int a = 0; a < count; ++a) args.push_back(Value(in));
        const DISPID id = Id(in);
        // Pictures go nowhere: a file name from the input is never written.
        if (flags == DISPATCH_METHOD && id == 13) continue;
        COleVariant result;
        if (object->Invoke(id, flags, args, &result) == S_OK) {
            std::shared_ptr<IDispatch> given;
            if (result.ToDispatch(&given)) last = given;
        }
    }
    HDC dc = CreateCompatibleDC(nullptr);
    const RECT area{0, 0, host->width, host->height};
    const chart::ChartLayout layout = chart::LayoutChart(host->model, dc, area);
    for (int i = 0; i < host->model.SeriesCount(); ++i)
        chart::HitTestPoint(host->model, layout, i, host->width / 2, host->height / 2);
    DeleteDC(dc);
    tarvex::DecodedImage image;
    chart::RenderChartImage(host->model, host->width, host->height, &image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Bytes in(data + 1, size - 1);
    if (data[0] % 3 == 0) {
        DispatchSequence(in);
    } else if (data[0] % 3 == 2) {
        std::vector<chart::ChartPoint> points;
        while (!in.Empty()) {
            const int32_t code = in.Int();
            const double days = chart::DateTimeStepDays(code);
            // A step is a positive number of days or 0 for a code the chart does not know.
            if (!(days >= 0.0) || (days == 0.0 && code >= 0 && code <= 24)) __builtin_trap();
            points.push_back({static_cast<double>(code) / 7.0, days, std::string(), 0});
        }
        const std::vector<chart::ChartPoint> trend = chart::TrendPoints(points);
        if (trend.size() > points.size()) __builtin_trap();
    } else {
        const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
        const size_t nul = rest.find('\0');
        const std::string format = rest.substr(0, nul);
        double date = 0;
        if (nul != std::string::npos && rest.size() - nul - 1 >= sizeof date)
            std::memcpy(&date, rest.data() + nul + 1, sizeof date);
        chart::FormatChartDate(format, date);
        chart::FormatChartNumber(format, date);
    }
    return 0;
}
