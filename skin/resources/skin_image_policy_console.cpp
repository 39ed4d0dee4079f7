// The console's rule: a skin image it cannot draw is fatal (the skin is installed with it).
#include "skin/resources/skin_image_policy.h"

namespace skin {

bool MissingSkinImageGivesPlaceholder() { return false; }

}  // namespace skin
