// CMenuData: the record a tree of the console attaches to an item, saying what the item stands
// for: a kind code, a text naming the object and the object itself. The item that carries the
// record owns it (the tree frees it with the item); the object is not owned.
//
// Kinds in use: 17 and 18, the two commands of a port's interface pop-up; 53 a topology group
// (`object` its group record) and 55 a topology map (`text` the map's id, `object` its node).
#pragma once

#include <utility>

#include "platform/cstring.h"
#include "platform/object.h"

class CMenuData : public CObject {
public:
    static constexpr int kPortCommandSecond = 17;
    static constexpr int kPortCommandFirst = 18;
    static constexpr int kTopologyGroup = 53;
    static constexpr int kTopologyMap = 55;

    CMenuData() = default;
    CMenuData(int kindCode, CString textOfObject, void* objectOfItem = nullptr)
        : kind(kindCode), text(std::move(textOfObject)), object(objectOfItem) {}
    ~CMenuData() override = default;

    int kind = 0;
    CString text;
    void* object = nullptr;
};
