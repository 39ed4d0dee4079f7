// How the small dialogs of this area tell the operator something: through the function a test
// installs, else the console's notice box.
#pragma once

#include <functional>
#include <string>

using DialogTeller = std::function<void(const std::string& text)>;

// Shows text `textId` of the console's text table through `tell`, or ShowNoticeBox without one.
void TellOperator(const DialogTeller& tell, unsigned textId);
