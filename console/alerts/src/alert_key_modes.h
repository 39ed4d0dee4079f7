// The Datalane open modes and statuses the alert model's writes use.
#pragma once

namespace alerts {

constexpr unsigned kOpenPath = 8;    // the path from the main key's root
constexpr unsigned kOpenChild = 16;  // one name below the handle's key
constexpr int kSubKeyExists = 16;    // AppendSubKey: the name is taken

}  // namespace alerts
