// Ids of MarkupWatch's own controls and texts; its templates and the controls it shares with
// QueryWatch's pages carry QueryWatch's ids (querywatch_ids.h).
#pragma once

// Create page (5): the encoding combo.
#define IDC_MW_ENCODING 1017

// Texts of this plug-in beside QueryWatch's.
#define IDS_MW_NODE 446
#define IDS_MW_VALUE 447
#define IDS_MW_ID 448
#define IDS_MW_AUTOMATIC 449
#define IDS_MW_GBK 450
#define IDS_MW_GB2312 451
#define IDS_MW_UTF8 452
#define IDS_MW_ADD_COUNTER 453
#define IDS_MW_EDIT_COUNTER 454
