// CEmailRightDlg: the receiver rights page (template 4212, tab title 33939): the e-mail receivers
// (tree 900, stored under "Email_") and the SMS receivers (tree 901, "Sms_") of the notification
// settings store, each tree under a root "Rec" (text 32917). No right tree and no Apply: the
// rights are fixed, "emailmanager" and "smsmanager".
//
// Inputs besides the base's: the edited group's SMS map (`m_pSmsRights`; `m_pGroupRights` is its
// e-mail map). At OK the group dialog calls GrantReceiverRights before collecting: a ticked
// receiver gets its manager right when the parent group is "UG", or when the edited group held an
// entry on exactly that receiver already; so a new sub-group of another group gets none.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/administration/object_right_dlg.h"

class CEmailRightDlg : public CRightPageDlg {
public:
    static constexpr UINT kTemplate = 4212;
    static constexpr int kTabText = 33939;
    static constexpr UINT kEmailTreeId = 900;
    static constexpr UINT kSmsTreeId = 901;
    static constexpr RECT kEmailTreeRect = {20, 35, 245, 400};
    static constexpr RECT kSmsTreeRect = {255, 35, 490, 400};
    static constexpr RECT kEmailLabelRect = {20, 12, 100, 32};
    static constexpr RECT kSmsLabelRect = {255, 12, 335, 32};
    static constexpr const char* kRootKey = "Rec";
    static constexpr int kRootText = 32917;
    static constexpr const char* kEmailRight = "emailmanager";
    static constexpr const char* kSmsRight = "smsmanager";

    // The receivers of both kinds (the notification settings store's unless set).
    struct Receivers {
        std::vector<RightObject> email;
        std::vector<RightObject> sms;
    };
    using ReceiverSource = std::function<Receivers()>;

    explicit CEmailRightDlg(ReceiverSource source = &StoreReceivers);

    // The store's receivers, the store connected first when no list of it holds a record.
    static Receivers StoreReceivers();
    void GrantReceiverRights();

    const RightListMap* m_pSmsRights = nullptr;
    ReceiverSource m_source;
    CDSTreeCtrl& EmailTree() { return m_objectTree; }
    CDSTreeCtrl& SmsTree() { return m_rightTree; }

protected:
    void LoadPage() override;

private:
    void FillTree(CDSTreeCtrl& tree, const std::vector<RightObject>& receivers,
                  const RightListMap* parentMap, const RightListMap* edited);
    void Grant(CDSTreeCtrl& tree, const RightListMap* edited, const char* right);
};
