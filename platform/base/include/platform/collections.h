// The framework's collection classes: CList, CArray and CMap with POSITION iteration, and the
// named collections built on them (CStringList, CStringArray, CPtrArray, CPtrList, CObList,
// CObArray, CMapStringToString, ...).
//
// POSITION rules, as in the original: GetNext/GetPrev/GetNextAssoc return the element at pos
// and move pos on (to NULL at the end). Removing the element a POSITION names invalidates only
// that POSITION, so removal during iteration is safe when the next position is taken first:
//
//     POSITION pos = list.GetHeadPosition();
//     while (pos) {
//         POSITION cur = pos;
//         if (ShouldGo(list.GetNext(pos))) list.RemoveAt(cur);
//     }
//
// CMap iterates in insertion order (a replaced value keeps its key's place). Index and position
// misuse (an index out of range, a POSITION of another collection, the head of an empty list)
// throws std::out_of_range or std::logic_error rather than reading stray memory.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

struct __POSITION {};
using POSITION = __POSITION*;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<INT_PTR>(-1)))

class CObject;

// ---------------------------------------------------------------------------------------------
// CList: a doubly linked list.
template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CList {
    struct Node {
        Node* next;
        Node* prev;
        const CList* owner;
        TYPE data;
    };

public:
    explicit CList(INT_PTR /*blockSize*/ = 10) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    virtual ~CList() { RemoveAll(); }

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    TYPE& GetHead() { return checked(m_head, "GetHead on an empty list")->data; }
    const TYPE& GetHead() const { return checked(m_head, "GetHead on an empty list")->data; }
    TYPE& GetTail() { return checked(m_tail, "GetTail on an empty list")->data; }
    const TYPE& GetTail() const { return checked(m_tail, "GetTail on an empty list")->data; }

    TYPE RemoveHead() {
        Node* n = checked(m_head, "RemoveHead on an empty list");
        TYPE value = std::move(n->data);
        unlink(n);
        return value;
    }
    TYPE RemoveTail() {
        Node* n = checked(m_tail, "RemoveTail on an empty list");
        TYPE value = std::move(n->data);
        unlink(n);
        return value;
    }

    POSITION AddHead(ARG_TYPE element) { return pos(insert(nullptr, m_head, element)); }
    POSITION AddTail(ARG_TYPE element) { return pos(insert(m_tail, nullptr, element)); }
    // Copies of another list's elements, in its order.
    void AddHead(const CList* other) {
        if (!other || other == this) return;
        for (Node* n = other->m_tail; n; n = n->prev) AddHead(n->data);
    }
    void AddTail(const CList* other) {
        if (!other || other == this) return;
        for (Node* n = other->m_head; n; n = n->next) AddTail(n->data);
    }
    void RemoveAll() {
        Node* n = m_head;
        while (n) {
            Node* next = n->next;
            delete n;
            n = next;
        }
        m_head = m_tail = nullptr;
        m_count = 0;
    }

    POSITION GetHeadPosition() const { return pos(m_head); }
    POSITION GetTailPosition() const { return pos(m_tail); }
    TYPE& GetNext(POSITION& position) {
        Node* n = node(position);
        position = pos(n->next);
        return n->data;
    }
    const TYPE& GetNext(POSITION& position) const {
        Node* n = node(position);
        position = pos(n->next);
        return n->data;
    }
    TYPE& GetPrev(POSITION& position) {
        Node* n = node(position);
        position = pos(n->prev);
        return n->data;
    }
    const TYPE& GetPrev(POSITION& position) const {
        Node* n = node(position);
        position = pos(n->prev);
        return n->data;
    }
    TYPE& GetAt(POSITION position) { return node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return node(position)->data; }
    void SetAt(POSITION position, ARG_TYPE element) { node(position)->data = element; }
    void RemoveAt(POSITION position) { unlink(node(position)); }
    // A NULL position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE element) {
        if (!position) return AddHead(element);
        Node* at = node(position);
        return pos(insert(at->prev, at, element));
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE element) {
        if (!position) return AddTail(element);
        Node* at = node(position);
        return pos(insert(at, at->next, element));
    }

    // First element equal to value after startAfter (from the head when NULL); NULL if none.
    POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
        Node* n = startAfter ? node(startAfter)->next : m_head;
        for (; n; n = n->next) {
            if (n->data == value) return pos(n);
        }
        return nullptr;
    }
    // Position of the zero-based index'th element; NULL when out of range.
    POSITION FindIndex(INT_PTR index) const {
        if (index < 0 || index >= m_count) return nullptr;
        Node* n = m_head;
        while (index-- > 0) n = n->next;
        return pos(n);
    }

private:
    static POSITION pos(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* checked(Node* n, const char* what) {
        if (!n) throw std::logic_error(what);
        return n;
    }
    // Turns a POSITION back into a node, refusing NULL and nodes of another list.
    Node* node(POSITION position) const {
        if (!position || position == BEFORE_START_POSITION)
            throw std::logic_error("invalid POSITION");
        Node* n = reinterpret_cast<Node*>(position);
        if (n->owner != this) throw std::logic_error("POSITION of another list");
        return n;
    }
    Node* insert(Node* prev, Node* next, ARG_TYPE element) {
        Node* n = new Node{next, prev, this, TYPE(element)};
        if (prev)
            prev->next = n;
        else
            m_head = n;
        if (next)
            next->prev = n;
        else
            m_tail = n;
        ++m_count;
        return n;
    }
    void unlink(Node* n) {
        if (n->prev)
            n->prev->next = n->next;
        else
            m_head = n->next;
        if (n->next)
            n->next->prev = n->prev;
        else
            m_tail = n->prev;
        --m_count;
        delete n;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
};

// ---------------------------------------------------------------------------------------------
// CArray: a growable array.
template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray {
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    virtual ~CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // New elements are value-initialised (zero for numbers and pointers). A negative size
    // empties the array.
    void SetSize(INT_PTR newSize, INT_PTR /*growBy*/ = -1) {
        m_data.resize(newSize > 0 ? static_cast<std::size_t>(newSize) : 0);
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR index) const { return m_data[checked(index)]; }
    TYPE& GetAt(INT_PTR index) { return m_data[checked(index)]; }
    void SetAt(INT_PTR index, ARG_TYPE element) { m_data[checked(index)] = element; }
    TYPE& ElementAt(INT_PTR index) { return m_data[checked(index)]; }
    const TYPE& ElementAt(INT_PTR index) const { return m_data[checked(index)]; }
    TYPE& operator[](INT_PTR index) { return m_data[checked(index)]; }
    const TYPE& operator[](INT_PTR index) const { return m_data[checked(index)]; }
    TYPE* GetData() { return m_data.data(); }
    const TYPE* GetData() const { return m_data.data(); }

    // Sets an element, growing the array when index is past the end.
    void SetAtGrow(INT_PTR index, ARG_TYPE element) {
        if (index < 0) throw std::out_of_range("CArray index");
        TYPE copy(element);  // element may live in this array
        if (static_cast<std::size_t>(index) >= m_data.size())
            m_data.resize(static_cast<std::size_t>(index) + 1);
        m_data[static_cast<std::size_t>(index)] = std::move(copy);
    }
    INT_PTR Add(ARG_TYPE element) {
        m_data.push_back(TYPE(element));
        return GetSize() - 1;
    }
    // Appends copies of another array's elements; returns the index of the first one.
    INT_PTR Append(const CArray& other) {
        INT_PTR first = GetSize();
        if (&other == this) {
            std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
        }
        return first;
    }
    void Copy(const CArray& other) {
        if (&other != this) m_data = other.m_data;
    }
    // Inserts count copies at index; an index past the end grows the array up to it first.
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1) {
        if (index < 0 || count < 0) throw std::out_of_range("CArray index");
        TYPE copy(element);
        if (static_cast<std::size_t>(index) > m_data.size())
            m_data.resize(static_cast<std::size_t>(index));
        m_data.insert(m_data.begin() + index, static_cast<std::size_t>(count), copy);
    }
    void InsertAt(INT_PTR startIndex, const CArray* other) {
        if (!other) return;
        if (startIndex < 0) throw std::out_of_range("CArray index");
        std::vector<TYPE> copy(other->m_data);
        if (static_cast<std::size_t>(startIndex) > m_data.size())
            m_data.resize(static_cast<std::size_t>(startIndex));
        m_data.insert(m_data.begin() + startIndex, copy.begin(), copy.end());
    }
    // Removes count elements from index; a range reaching past the end is refused.
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        if (index < 0 || count < 0 || index + count > GetSize())
            throw std::out_of_range("CArray range");
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }

private:
    std::size_t checked(INT_PTR index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= m_data.size())
            throw std::out_of_range("CArray index");
        return static_cast<std::size_t>(index);
    }

    std::vector<TYPE> m_data;
};

// ---------------------------------------------------------------------------------------------
// CMap: a hash map keyed by KEY, looked up with ARG_KEY (CMap<CString, LPCSTR, ...> takes C
// texts), iterated in insertion order.
template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
class CMap {
    struct Assoc {
        Assoc* next;
        Assoc* prev;
        KEY key;
        VALUE value;
    };

public:
    explicit CMap(INT_PTR /*blockSize*/ = 10) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    virtual ~CMap() { RemoveAll(); }

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_index.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_index.empty(); }
    UINT GetHashTableSize() const { return static_cast<UINT>(m_index.bucket_count()); }
    void InitHashTable(UINT size, BOOL /*allocNow*/ = TRUE) { m_index.reserve(size); }

    BOOL Lookup(ARG_KEY key, VALUE& value) const {
        auto it = m_index.find(KEY(key));
        if (it == m_index.end()) return FALSE;
        value = it->second->value;
        return TRUE;
    }
    // Value of key, inserted default-constructed when absent.
    VALUE& operator[](ARG_KEY key) {
        KEY k(key);
        auto it = m_index.find(k);
        if (it != m_index.end()) return it->second->value;
        return add(std::move(k))->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key) {
        auto it = m_index.find(KEY(key));
        if (it == m_index.end()) return FALSE;
        Assoc* a = it->second;
        m_index.erase(it);
        unlink(a);
        return TRUE;
    }
    void RemoveAll() {
        m_index.clear();
        Assoc* a = m_head;
        while (a) {
            Assoc* next = a->next;
            delete a;
            a = next;
        }
        m_head = m_tail = nullptr;
    }

    POSITION GetStartPosition() const { return reinterpret_cast<POSITION>(m_head); }
    void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const {
        if (!position) throw std::logic_error("invalid POSITION");
        Assoc* a = reinterpret_cast<Assoc*>(position);
        key = a->key;
        value = a->value;
        position = reinterpret_cast<POSITION>(a->next);
    }

private:
    Assoc* add(KEY&& key) {
        Assoc* a = new Assoc{nullptr, m_tail, key, VALUE()};
        try {
            m_index.emplace(std::move(key), a);
        } catch (...) {
            delete a;
            throw;
        }
        if (m_tail)
            m_tail->next = a;
        else
            m_head = a;
        m_tail = a;
        return a;
    }
    void unlink(Assoc* a) {
        if (a->prev)
            a->prev->next = a->next;
        else
            m_head = a->next;
        if (a->next)
            a->next->prev = a->prev;
        else
            m_tail = a->prev;
        delete a;
    }

    std::unordered_map<KEY, Assoc*> m_index;
    Assoc* m_head = nullptr;
    Assoc* m_tail = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The named collections (classes rather than aliases, so they can be forward-declared).

class CStringList : public CList<CString, const CString&> {
public:
    using CList::CList;
};
class CPtrList : public CList<void*, void*> {
public:
    using CList::CList;
};
class CObList : public CList<CObject*, CObject*> {
public:
    using CList::CList;
};

class CStringArray : public CArray<CString, const CString&> {};
class CPtrArray : public CArray<void*, void*> {};
class CObArray : public CArray<CObject*, CObject*> {};
class CByteArray : public CArray<BYTE, BYTE> {};
class CWordArray : public CArray<WORD, WORD> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};

class CMapStringToString : public CMap<CString, LPCSTR, CString, LPCSTR> {};
class CMapStringToPtr : public CMap<CString, LPCSTR, void*, void*> {};
class CMapStringToOb : public CMap<CString, LPCSTR, CObject*, CObject*> {};
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {};
class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {};
