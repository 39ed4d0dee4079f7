// The data host of the area's window tests: `Base` (the plain data host, or the data-server
// fixture's test host) with its texts read from the text pack module the test hands `texts`.
#pragma once

#include <string>

#include "console/core/resource_ini.h"

template <class Base>
class TextPackHost : public Base {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};
