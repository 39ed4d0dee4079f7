// CObjListDlg: puts a list of objects in a new order (template 4088): the names in a list box,
// buttons that move the selected entry up or down, OK. Opened by ObjectOrderRequest; the
// dialog works on a copy and writes the order back to the request only on OK.
#pragma once

#include <vector>

#include "console/common/requests/object_order_request.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_box.h"

class CObjListDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4088;
    static constexpr int kList = 4146;
    static constexpr int kUp = 4147;
    static constexpr int kDown = 4145;

    explicit CObjListDlg(ObjectOrderRequest& request);
    ~CObjListDlg() override = default;

    BOOL OnInitDialog() override;

    // Moves the entry at `row` one place up (-1) or down (+1); its new row, or -1 when it cannot
    // move (no such row, the first row up, the last row down).
    static int MoveEntry(std::vector<PropertyValue>& entries, int row, int step);

    const std::vector<PropertyValue>& Entries() const { return m_entries; }
    CDSListBox m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnUp();
    void OnDown();
    DECLARE_MESSAGE_MAP()

private:
    void Move(int step);
    // Refills the list box in list order and selects the entry with `id` (none when empty).
    void Refill(const std::string& id);

    ObjectOrderRequest& m_request;
    std::vector<PropertyValue> m_entries;
};
