// The values of the SMS sending library dialog, apart from its windows: the four texts, the id
// of the record they were loaded from, the check of OK, and the load of a stored library from
// the web service.
#pragma once

#include <string>

struct SmsLibraryForm {
    std::string idText;  // the decimal id of the loaded library; "" for a new one
    std::string label;
    std::string dllName;
    std::string name;
    std::string param;
};

constexpr int kTextLibraryIncomplete = 34700;

// kTextLibraryIncomplete when the label, the library file or the name is empty (the parameter
// may be), else 0.
int CheckSmsLibraryForm(const SmsLibraryForm& form);

// Reads the library `form.idText` from the web service of `server` (getCSmsDll.json, opt 3) into
// the form. False when the service could not be asked or did not answer; the form then keeps
// what it held. An answer that is not a library record leaves the texts empty and the id "-1".
bool LoadSmsLibrary(const std::string& server, int webPort, SmsLibraryForm& form);
