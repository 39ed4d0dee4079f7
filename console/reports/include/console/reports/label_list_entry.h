// LabelListEntry: one label of a node's device configurations as the label list shows it: when
// it was made, its label and comment texts, and the key the web service knows it by (the part of
// its tree key from ".Label" on, e.g. ".Label.3").
#pragma once

#include <string>

#include "foundation/values/time_face.h"

struct LabelListEntry {
    vorn::TimeFace createTime;
    std::string label;
    std::string comment;
    std::string key;
};
