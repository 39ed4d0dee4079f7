// The offer list of the web service (get_client_update_info.cud): XML <root><ver_item> with one
// child per offered package, its properties as attributes. The updater installs a package only
// when the list names its version and name with the size the console passed, and the list's
// `md5` equals the digest of the bytes that came.
#pragma once

#include <cstddef>
#include <string>

// The lowercase digest of the item with this version, name and size; false when the body is
// not such XML, no item matches, or the item's md5 is not 32 hexadecimal digits.
bool FindOfferDigest(const char* body, std::size_t length, const std::string& version,
                     const std::string& name, const std::string& size, std::string& md5);

// The lowercase hexadecimal MD5 of the bytes.
std::string PackageDigest(const std::string& bytes);
