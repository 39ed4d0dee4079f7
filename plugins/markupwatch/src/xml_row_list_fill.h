// The result table of an XML test run: a row per child element of the reply's root, numbered
// from 1, with its node, value and id, and the row's record as the line's item data (the page
// finds a clicked row's record, and its counter, through it).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "markupwatch/xml_reply.h"
#include "skin/controls/ds_list_ctrl.h"

class CReturn;

namespace markupwatch {

// One result row: its index from 0, its node, and its counter when it is one.
struct XmlRowRecord {
    int index = 0;
    XmlRow node;
    CReturn* counter = nullptr;
};

// The titles of the four columns, in the page's language.
struct XmlRowTitles {
    std::string number;
    std::string node;
    std::string value;
    std::string id;
};

// Empties `list` (lines and columns) and fills it with `rows`.
void FillXmlRowList(CDSListCtrl& list, const XmlRowTitles& titles,
                    const std::vector<std::unique_ptr<XmlRowRecord>>& rows);

}  // namespace markupwatch
