// A fixed set of N texts that many holders carry alike, as one pointer: a monitor's plug-in,
// importance and threshold texts come from its template, so thousands of monitors carry the
// same four; holding them as one pooled set costs one pointer instead of N.
//
// Contract. A default set has N empty texts. `Get(i)` reads slot i (0 <= i < N) in place and
// never touches the pool. `Set(i, text)` and `Assign(texts)` repoint the holder to the pooled set
// with those texts (equal sets give the same pooled copy); the set they leave is never changed,
// so every other holder still reads what it read. Pooled sets live until the process ends (the
// pool never shrinks, as SharedText's does not): meant for sets that repeat, not per-holder ones.
//
// Threads. Reads are plain loads; `Set` and `Assign` take the pool's lock. A holder itself is
// guarded as its owner's other members are.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <mutex>
#include <unordered_set>

#include "console/data/shared_text.h"

template <std::size_t N>
class SharedTextSet {
public:
    using Texts = std::array<SharedText, N>;

    SharedTextSet() : m_set(&EmptySet()) {}
    explicit SharedTextSet(const Texts& texts) : m_set(&Pooled(texts)) {}

    const SharedText& Get(std::size_t slot) const { return (*m_set)[slot]; }
    const Texts& All() const { return *m_set; }

    void Set(std::size_t slot, const SharedText& text) {
        if ((*m_set)[slot] == text) return;
        Texts texts = *m_set;
        texts[slot] = text;
        m_set = &Pooled(texts);
    }
    void Assign(const Texts& texts) { m_set = &Pooled(texts); }

    // Equal sets share one pooled copy, so holders compare by address.
    friend bool operator==(const SharedTextSet& a, const SharedTextSet& b) {
        return a.m_set == b.m_set;
    }

private:
    // Equal texts share one pooled string, so a set is told by its texts' addresses.
    struct Hash {
        std::size_t operator()(const Texts& texts) const {
            std::size_t h = 0;
            for (const SharedText& t : texts)
                h = h * 31 + std::hash<const void*>()(static_cast<const void*>(&t.str()));
            return h;
        }
    };
    struct Pool {
        std::mutex lock;
        // Node-based: a pooled set never moves, so the pointers handed out stay valid.
        std::unordered_set<Texts, Hash> sets;
    };
    // Never destroyed: holders may outlive static destruction.
    static Pool& ThePool() {
        static Pool* pool = new Pool;
        return *pool;
    }
    static const Texts& EmptySet() {
        static const Texts* empty = &Pooled(Texts{});
        return *empty;
    }
    static const Texts& Pooled(const Texts& texts) {
        Pool& pool = ThePool();
        std::lock_guard<std::mutex> guard(pool.lock);
        return *pool.sets.insert(texts).first;
    }

    const Texts* m_set;
};
