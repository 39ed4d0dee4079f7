// The reports tree's family of TopN alert report definitions: the entries of the document's
// collection (CTopNAlertReprotData), which the document owns; the tree only lists them, and
// the definition list page (119) adds, edits and deletes them. User-interface thread only.
#pragma once

// Makes the family the reports tree lists under its TopN alert category.
void RegisterTopNAlertFamily();
