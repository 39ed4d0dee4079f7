// Text helpers over the platform's GUIDs (platform/guid.h): the two forms the product writes.
#pragma once

#include <string>

#include "platform/guid.h"

namespace tarvex {
// The lower-case 36-character form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
std::string uuid_to_string(const GUID& id);
// The braced upper-case 38-character form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
std::string guid_to_braced_string(const GUID& id);
// A new random id in the lower-case form (UuidCreate, UuidToString); empty when none could be
// made.
std::string create_uuid_string();
// A new random id in the braced upper-case form (CoCreateGuid, StringFromGUID2); empty when
// none could be made.
std::string create_guid_text();
}  // namespace tarvex
