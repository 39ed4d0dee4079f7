#include "console/administration/email_right_dlg.h"

#include <utility>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/data_host.h"
#include "console/notification/communicate.h"

namespace {

constexpr int kStoreWebPort = 8121;  // the port the store is asked about

}  // namespace

CEmailRightDlg::CEmailRightDlg(ReceiverSource source)
    : CRightPageDlg(kTemplate, kTabText), m_source(std::move(source)) {}

CEmailRightDlg::Receivers CEmailRightDlg::StoreReceivers() {
    Receivers out;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommunicate* store =
        app != nullptr ? app->GetDataDocument().GetDocumentSlot<CCommunicate>() : nullptr;
    if (store == nullptr) return out;
    if (!store->CheckLoaded(kStoreWebPort)) store->Connect(GetDataHost().GetServerAddress());
    for (const auto& receiver : store->m_emailReceivers)
        if (receiver != nullptr)
            out.email.push_back({std::to_string(receiver->m_nId), receiver->m_strName, {}});
    for (const auto& receiver : store->m_smsReceivers)
        if (receiver != nullptr)
            out.sms.push_back({std::to_string(receiver->m_nId), receiver->m_strName, {}});
    return out;
}

void CEmailRightDlg::LoadPage() {
    PlaceChild(kObjectLabelId, kEmailLabelRect);
    PlaceChild(kRightLabelId, kSmsLabelRect);
    CreateTree(m_objectTree, kEmailTreeId, kEmailTreeRect);
    CreateTree(m_rightTree, kSmsTreeId, kSmsTreeRect);
    const Receivers receivers = m_source ? m_source() : Receivers{};
    FillTree(m_objectTree, receivers.email, ParentMap("Email_"), m_pGroupRights);
    FillTree(m_rightTree, receivers.sms, ParentMap("Sms_"), m_pSmsRights);
}

void CEmailRightDlg::FillTree(CDSTreeCtrl& tree, const std::vector<RightObject>& receivers,
                              const RightListMap* parentMap, const RightListMap* edited) {
    const std::string rootText = GetDataHost().LoadText(kRootText);
    RightNode* root =
        AddObjectNode(tree, nullptr, nullptr, rootText, "FOLDER_S_GREEN", NewRecord(kRootKey));
    if (root == nullptr) return;
    RightNode* previous = nullptr;
    for (const RightObject& receiver : receivers) {
        if (!ParentIsAdministrators() && !IsKeyRelated(receiver.m_strKey, parentMap)) continue;
        RightNode* node = AddObjectNode(tree, root, previous, receiver.m_strText, "FOLDER_S_GREEN",
                                        NewRecord(receiver.m_strKey));
        if (node != nullptr) previous = node;
    }
    if (m_bWholeRights) {
        TickAll(tree);
    } else if (edited != nullptr) {
        ForEachRightNode(tree.GetRootItem(), [&](RightNode* node) {
            CommonRight* record = RightOf(node);
            if (record == nullptr) return;
            const auto entry = edited->find(record->m_strKey);
            if (entry == edited->end()) return;
            record->m_rights.insert(record->m_rights.end(), entry->second.begin(),
                                    entry->second.end());
            tree.SetCheck(node, TRUE);
        });
    }
    tree.Expand(root, 2);
    tree.RecalcLayout();
}

void CEmailRightDlg::GrantReceiverRights() {
    Grant(m_objectTree, m_pGroupRights, kEmailRight);
    Grant(m_rightTree, m_pSmsRights, kSmsRight);
}

void CEmailRightDlg::Grant(CDSTreeCtrl& tree, const RightListMap* edited, const char* right) {
    for (RightNode* root = tree.GetRootItem(); root != nullptr; root = root->pNext) {
        for (RightNode* node = root; node != nullptr;
             node = node == root ? root->pChild : node->pNext) {
            CommonRight* record = RightOf(node);
            if (record == nullptr || !IsTicked(node)) continue;
            record->m_rights.clear();
            if (ParentIsAdministrators() ||
                (edited != nullptr && edited->count(record->m_strKey) != 0))
                record->m_rights.push_back(right);
        }
    }
}
