// Ids of the console's texts held by Textpack.
#define IDS_SKIN_LIBRARY_MISSING 113
#define IDS_LINK_OPEN_FAILED 61249
#define IDS_TIME_PATTERN 185
#define IDS_STATUS_LABEL_FACE 33629
