// Document slots: lists the data document keeps although their classes live in later areas (the
// TopN device and TopN alert report definitions, the device report definitions, the network
// job model). The owning area registers the list's type here, in its Register<Area>(), with how
// to make it, how to fill it from the configuration tree and how it reloads; the document then
// holds one list of each registered type, made on first use (CHqDataDocoment::GetDocumentSlot),
// filled and reloaded exactly as the document's own collections are (document_collections.h:
// a leased ZQ_INI handle of the console's server, the loader run only when one is had), and
// freed with the document, before its own collections. Nothing in the core names the lists'
// classes: a slot is known by its C++ type alone.
//
// Types are registered on the user-interface thread before any document asks for them; the table
// has no lock. Slots are made, reloaded and read on the user-interface thread only, like the
// document's own collections.
#pragma once

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

// What a reload asked of a slot does.
enum class DocumentSlotReload {
    kNone,     // made and filled once; a reload returns it as it is
    kInPlace,  // the same object is filled again (pages may hold it)
    kReplace,  // the object is freed, and a new one made and filled
};

// How the document makes, fills and reloads the list of type `List`.
template <class List>
struct DocumentSlotType {
    // Makes an empty list; null when it cannot. Empty: `List`'s default constructor (a list
    // without one and without a maker is never made).
    std::function<std::unique_ptr<List>()> make;
    // Fills the list from the configuration tree through `key`, a leased ZQ_INI key handle of the
    // console's server `server`; run only when a handle was had. Empty: a list with nothing to
    // read at its making (it fills itself when pages ask).
    std::function<void(List& list, const std::string& server, void*& key)> load;
    DocumentSlotReload reload = DocumentSlotReload::kInPlace;
};

namespace document_slots {

// The type-erased table behind RegisterDocumentSlot.
struct ErasedType {
    std::function<void*()> make;  // an owning pointer, freed with `free`
    void (*free)(void*) = nullptr;
    std::function<void(void* list, const std::string& server, void*& key)> load;
    DocumentSlotReload reload = DocumentSlotReload::kInPlace;
};
void Register(std::type_index type, ErasedType erased);
// The registration of `type`; false when it has none.
bool Find(std::type_index type, ErasedType& out);

}  // namespace document_slots

// Registers (or replaces) how documents make the list of type `List`. A document that holds a
// list already keeps it; the new registration applies to its next making and filling.
template <class List>
void RegisterDocumentSlot(DocumentSlotType<List> type = {}) {
    document_slots::ErasedType erased;
    if (type.make) {
        erased.make = [make = std::move(type.make)]() -> void* { return make().release(); };
    } else if constexpr (std::is_default_constructible_v<List>) {
        erased.make = []() -> void* { return new (std::nothrow) List(); };
    }
    erased.free = [](void* list) { delete static_cast<List*>(list); };
    if (type.load)
        erased.load = [load = std::move(type.load)](void* list, const std::string& server,
                                                    void*& key) {
            load(*static_cast<List*>(list), server, key);
        };
    erased.reload = type.reload;
    document_slots::Register(typeid(List), std::move(erased));
}

// Forgets every registered type (tests). Lists documents hold stay theirs and are freed with
// them.
void ClearDocumentSlotTypes();
