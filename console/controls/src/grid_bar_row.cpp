#include "console/controls/grid_bar_row.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "console/controls/grid_cell_data.h"
#include "skin/render/ds_buffer_dc.h"

namespace grid_bar_row {

namespace {

constexpr std::uint32_t kBarRowWhite = 0xFFFFFFFF;

// Keeps a computed coordinate inside the int range (a server may send "1e300%").
int ToCoordinate(double x) {
    if (std::isnan(x)) return 0;
    if (x > INT_MAX / 2) return INT_MAX / 2;
    if (x < INT_MIN / 2) return INT_MIN / 2;
    return static_cast<int>(x);  // toward zero
}

}  // namespace

Places RowPlaces(int left, int top, int right, int rowHeight, bool wideLabelBox) {
    Places p;
    const int bottom = top + rowHeight;
    const int boxRight = wideLabelBox ? right : left + 1 + kLabelBoxWidth;
    p.labelBox = CRect(left + 1, top + 1, boxRight, bottom - 1);
    // The label sits in the box moved right by one row height; a wide box's label ends with
    // the row.
    p.label = CRect(left + rowHeight + 1, top,
                    wideLabelBox ? right : left + rowHeight + 1 + kLabelBoxWidth, bottom);
    const int gl = left + rowHeight + 1 + kLabelBoxWidth;
    const int inset = (rowHeight - static_cast<int>(rowHeight * 0.618)) / 2;
    p.track = CRect(gl, top + inset, gl + kTrackWidth, bottom - inset);
    p.value = CRect(gl + kTrackWidth + 10, top, right, bottom);
    return p;
}

bool ReadPercent(std::string_view text, double* value) {
    *value = 0;
    const std::size_t percent = text.find('%');
    if (percent == std::string_view::npos) return false;
    std::string_view number = text.substr(0, percent);
    const std::size_t blank = number.rfind(' ');
    if (blank != std::string_view::npos) number = number.substr(blank + 1);
    double read = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), read);
    if (result.ec == std::errc() && !std::isnan(read)) *value = read;
    return true;
}

std::uint32_t PercentColour(double value, int low, int high) {
    if (value >= high) return kRed;
    if (value >= low) return kYellow;
    return kGreen;
}

int FillRight(int gl, int gr, double value) {
    return ToCoordinate(static_cast<double>(gr - gl - 2) * value / 100.0 + gl);
}

std::vector<Segment> Segments(const GridCellData& cell, int gl, int gr) {
    std::vector<Segment> out;
    if (cell.m_nTotal == 0) return out;
    const long long span = gr - gl - 2;
    long long accumulated = 0;
    for (const auto& [amount, colour] : cell.m_segments) {
        const long long x = gl + span * accumulated / cell.m_nTotal;
        const long long width = span * amount / cell.m_nTotal;
        out.push_back(Segment{ToCoordinate(static_cast<double>(x)),
                              ToCoordinate(static_cast<double>(width)), colour});
        accumulated += amount;
    }
    return out;
}

void Draw(CDSBufferDC& buffer, const GridCellData& cell, int left, int top, int right,
          int rowHeight, bool wideLabelBox) {
    const Places p = RowPlaces(left, top, right, rowHeight, wideLabelBox);
    buffer.FillRect(p.labelBox, kLight);
    buffer.m_nBkMode = 1;
    if (!cell.m_strLabel.empty())
        buffer.DrawText(cell.m_strLabel.c_str(), static_cast<int>(cell.m_strLabel.size()), &p.label,
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE, FALSE);

    double percent = 0;
    const bool hasPercent = ReadPercent(cell.m_strValue, &percent);
    if (hasPercent || cell.m_bBar) {
        CRect around = p.track;
        around.InflateRect(1, 1);
        buffer.FillRect(around, kLight);
        buffer.FillRect(p.track, kBarRowWhite);
        if (hasPercent) {
            buffer.FillRect(p.track.left, p.track.top,
                            FillRight(p.track.left, p.track.right, percent), p.track.bottom,
                            PercentColour(percent, cell.m_nLowThreshold, cell.m_nHighThreshold));
        } else {
            for (const Segment& s : Segments(cell, p.track.left, p.track.right))
                buffer.FillRect(s.left, p.track.top, s.left + s.width, p.track.bottom, s.colour);
        }
    }
    if (!cell.m_strValue.empty()) {
        const std::uint32_t old = buffer.m_clrText;
        buffer.m_clrText = cell.m_clrText;
        buffer.DrawText(cell.m_strValue.c_str(), static_cast<int>(cell.m_strValue.size()), &p.value,
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE, FALSE);
        buffer.m_clrText = old;
    }
}

}  // namespace grid_bar_row
