// The plug-ins' rule: a plug-in runs inside the console, so a skin image it cannot draw becomes
// an empty placeholder (the key is logged once) and the dialog goes on without it.
#include "skin/resources/skin_image_policy.h"

namespace skin {

bool MissingSkinImageGivesPlaceholder() { return true; }

}  // namespace skin
