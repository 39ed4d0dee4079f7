// The console's build: the platform edit paints its text itself (ds_edit_text.h).
#include "skin/controls/ds_edit_text.h"

namespace skin {

bool PaintEditText(CDSEdit&) { return false; }

}  // namespace skin
