// The growable byte buffer of the foundation library: a block and its size, nothing more.
// Users keep their own positions inside it. Every failed allocation throws a pointer to the
// buffer itself (vorn::MemCache*); a block never exceeds what a 32-bit size can describe.
#pragma once

namespace vorn {

class MemCache {
public:
    MemCache();
    // -1 throws; 0 is empty; otherwise a block of that many bytes, contents not cleared.
    explicit MemCache(int size);
    MemCache(const MemCache& other);
    MemCache(MemCache&& other) noexcept;
    ~MemCache();

    MemCache& operator=(const MemCache& other);
    MemCache& operator=(MemCache&& other) noexcept;

    // Ensures a capacity without keeping the contents: -1 gives false; a size not above the
    // current one changes nothing.
    bool Alloc(int size);
    // Grows keeping the contents: 0 or a size not above the current one changes nothing;
    // all bits set gives false.
    bool Resize(unsigned size);
    // Clears the first `count` bytes; 0 or a count not below the size clears the whole block.
    void Zero(unsigned count);
    void Free();

    char* GetData() const { return m_pData; }
    int GetSize() const { return m_nSize; }

private:
    // A new block of `size` bytes, or throws this.
    char* NewBlock(unsigned size);

    char* m_pData;
    int m_nSize;
};

}  // namespace vorn
