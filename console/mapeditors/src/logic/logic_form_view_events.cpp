// The logic map editor's answers to its chart's events: changes mark the chart modified, the
// control's deletion queries are refused outside binding and the refresh pass.
#include "console/mapeditors/logic_form_view.h"

namespace {

constexpr DISPID kEventArrowDrawn = 8;
constexpr DISPID kEventBoxChanged = 1;
constexpr DISPID kEventSelected = 2;
constexpr DISPID kEventArrowMoved = 7;
constexpr DISPID kEventZoom = 36;
constexpr DISPID kEventEdited = 65;
constexpr DISPID kEventDeleteBox = 9;
constexpr DISPID kEventDeleteArrow = 10;

}  // namespace

void CLogicFormView::OnChartEvent(DISPID event, std::span<const COleVariant>, COleVariant* result) {
    switch (event) {
        case kEventArrowDrawn:
        case kEventBoxChanged:
        case kEventSelected:
        case kEventArrowMoved:
        case kEventZoom:
        case kEventEdited:
            m_modified = 1;
            break;
        case kEventDeleteBox:
        case kEventDeleteArrow:
            // Outside binding and the refresh pass the control deletes nothing on its own.
            if (!m_loading && result != nullptr) *result = COleVariant::Bool(false);
            break;
        default:
            break;
    }
}
