// The reports tree's family of device report definitions: the definitions of the document's
// collection (CDevReportData), which the document owns; the tree lists them, and the definition
// list page (133) adds, edits and deletes them. User-interface thread only.
#pragma once

// Makes the family the reports tree lists under its device report category.
void RegisterDevReportFamily();
