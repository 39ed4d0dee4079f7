// How an action's kind properties bind to its settings page: one row per property, naming the
// property, the page's control and the two members it moves between. Edit copies the action
// into the page by the rows, apply copies the page into the new action by the same rows; the
// page exchanges its plain edits with their controls by them too. A property without a row (a
// sound action's SoundPwd and PlayExe) is neither shown nor copied.
#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/dialog.h"

namespace alerts {

// What kind of control shows a property.
enum class ActionControl {
    kEdit,       // a text edit
    kNumber,     // an edit of an integer
    kReceivers,  // a check-box tree of receivers: the checked ones' ids
    kTemplates,  // a combo of message templates: the chosen one's key
    kSenders,    // a combo of senders: the chosen one's id
    kChoice,     // a combo of two items: a flag
};

template <class Action, class Page, class Value>
struct ActionField {
    Value Action::*action;
    Value Page::*page;
};

template <class Action, class Page>
struct ActionBinding {
    const char* property;
    int control;
    ActionControl kind;
    std::variant<ActionField<Action, Page, std::string>, ActionField<Action, Page, int>,
                 ActionField<Action, Page, std::vector<int>>>
        field;
};

// Edit: every bound property of the action into the page's members.
template <class Action, class Page>
void BindIntoPage(std::span<const ActionBinding<Action, Page>> rows, const Action& action,
                  Page& page) {
    for (const auto& row : rows)
        std::visit([&](const auto& f) { page.*f.page = action.*f.action; }, row.field);
}

// Apply: every bound member of the page into the action.
template <class Action, class Page>
void BindIntoAction(std::span<const ActionBinding<Action, Page>> rows, const Page& page,
                    Action& action) {
    for (const auto& row : rows)
        std::visit([&](const auto& f) { action.*f.action = page.*f.page; }, row.field);
}

// The page's edits (kEdit, kNumber) with their members, in the exchange's direction.
template <class Action, class Page>
void ExchangeBoundEdits(CDataExchange* pDX, std::span<const ActionBinding<Action, Page>> rows,
                        Page& page) {
    for (const auto& row : rows) {
        if (row.kind == ActionControl::kEdit) {
            auto& text = page.*std::get<ActionField<Action, Page, std::string>>(row.field).page;
            CString value(text.c_str());
            DDX_Text(pDX, row.control, value);
            text = value.GetString();
        } else if (row.kind == ActionControl::kNumber) {
            DDX_Text(pDX, row.control,
                     page.*std::get<ActionField<Action, Page, int>>(row.field).page);
        }
    }
}

}  // namespace alerts
