#include "console/alerts/alert_template_combo.h"

#include "platform/list_controls.h"
#include "platform/wnd.h"

namespace alerts {

bool FillTemplateCombo(HWND combo, const std::vector<AlertMessageTemplate>& templates,
                       const std::string& key) {
    if (combo == nullptr) return false;
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    bool selected = false;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const LRESULT item = ::SendMessage(combo, CB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>(templates[i].name.c_str()));
        if (item < 0) continue;
        ::SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(item), static_cast<LPARAM>(i));
        if (!key.empty() && templates[i].key == key) {
            ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
            selected = true;
        }
    }
    return selected;
}

std::string SelectedTemplateKey(HWND combo, const std::vector<AlertMessageTemplate>& templates) {
    if (combo == nullptr) return std::string();
    const LRESULT item = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
    if (item < 0) return std::string();
    const LRESULT index = ::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(item), 0);
    if (index < 0 || static_cast<std::size_t>(index) >= templates.size()) return std::string();
    return templates[static_cast<std::size_t>(index)].key;
}

std::string SelectFirstTemplate(HWND combo, const std::vector<AlertMessageTemplate>& templates) {
    if (combo == nullptr || ::SendMessage(combo, CB_GETCOUNT, 0, 0) <= 0) return std::string();
    ::SendMessage(combo, CB_SETCURSEL, 0, 0);
    return SelectedTemplateKey(combo, templates);
}

}  // namespace alerts
