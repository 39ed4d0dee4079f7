// A map from 32-bit keys to pointers for handle pools keyed by the handle's own address: a
// vector of buckets chosen by a multiplicative hash; each bucket keeps its first element in place
// and the others in an unbalanced binary search tree. There is no removal of single keys and no
// look-up without insertion. The container never frees the stored pointers.
#pragma once

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "foundation/values/exception.h"

namespace vorn {

template <class K, class V>
struct hashelement {
    K key;
    V value;
};

template <class E>
class treenode {
public:
    explicit treenode(const E& e) : element(e) {}
    virtual ~treenode() = default;  // frees only this node

    E element;
    treenode* left = nullptr;
    treenode* right = nullptr;
};

template <class E>
class sorttree {
public:
    sorttree() = default;
    sorttree(const sorttree&) = delete;
    sorttree& operator=(const sorttree&) = delete;
    // Frees every node: left subtree, right subtree, then the node. Walked with an explicit
    // stack because an unbalanced tree of ascending handle addresses can be very deep.
    virtual ~sorttree() { FreeAll(); }

    void FreeAll() {
        if (root == nullptr) return;
        std::vector<std::pair<treenode<E>*, bool>> stack;
        stack.push_back({root, false});
        while (!stack.empty()) {
            auto& [node, childrenDone] = stack.back();
            if (childrenDone) {
                treenode<E>* n = node;
                stack.pop_back();
                delete n;
                continue;
            }
            childrenDone = true;
            treenode<E>* left = node->left;
            treenode<E>* right = node->right;
            if (right) stack.push_back({right, false});
            if (left) stack.push_back({left, false});
        }
        root = nullptr;
    }

    treenode<E>* root = nullptr;
};

template <class E>
class hashtree {
public:
    using key_type = decltype(E::key);
    using value_type = decltype(E::value);

    struct bucket {
        explicit bucket(const E& e) : first(e) {}
        E first;           // the first element that reached the bucket
        sorttree<E> tree;  // the bucket's other elements
    };

    static constexpr std::uint32_t kDefaultBuckets = 13;

    hashtree() { ResizeBuckets(kDefaultBuckets); }
    hashtree(const hashtree&) = delete;
    hashtree& operator=(const hashtree&) = delete;
    ~hashtree() { Clear(); }

    // Multiplicative hash of the key modulo the bucket count.
    std::uint32_t BucketIndex(std::uint32_t key) const {
        return static_cast<std::uint32_t>(key * 0x9E3779B1u) % m_bucketCount;
    }

    // Stores value under key (replacing an earlier value of the same key) and returns the slot
    // that holds it. Throws vorn::exception("Create node failed", "Exception") when a bucket or
    // node cannot be allocated; the container is then unchanged.
    value_type& Insert(const key_type& key, const value_type& value) {
        if (m_bucketCount == 0) ResizeBuckets(kDefaultBuckets);
        const std::uint32_t index = BucketIndex(static_cast<std::uint32_t>(key));
        bucket*& slot = m_buckets[index];
        if (slot == nullptr) {
            slot = new (std::nothrow) bucket(E{key, value});
            if (slot == nullptr) throw exception("Create node failed", "Exception");
            ++m_count;
            return slot->first.value;
        }
        if (slot->first.key == key) {
            slot->first.value = value;
            return slot->first.value;
        }
        treenode<E>** place = &slot->tree.root;
        while (*place != nullptr) {
            treenode<E>* node = *place;
            if (key < node->element.key) {
                place = &node->left;
            } else if (node->element.key < key) {
                place = &node->right;
            } else {
                node->element.value = value;
                return node->element.value;
            }
        }
        auto* node = new (std::nothrow) treenode<E>(E{key, value});
        if (node == nullptr) throw exception("Create node failed", "Exception");
        *place = node;
        ++m_count;
        return node->element.value;
    }

    // Frees every bucket and node; the stored pointers are left alone.
    void Clear() {
        for (std::uint32_t i = 0; i < m_bucketCount && i < m_buckets.size(); ++i) {
            delete m_buckets[i];
            m_buckets[i] = nullptr;
        }
        m_count = 0;
    }

    // Changes the number of bucket slots. Elements are not redistributed, so this is called only
    // while the container is empty.
    void ResizeBuckets(std::uint32_t n) {
        for (std::size_t i = n; i < m_buckets.size(); ++i) {
            if (m_buckets[i] != nullptr) m_count -= 1 + CountNodes(m_buckets[i]->tree.root);
            delete m_buckets[i];
        }
        m_buckets.resize(n, nullptr);
        m_bucketCount = n;
    }

    std::uint32_t GetBucketCount() const { return m_bucketCount; }
    // Number of distinct keys held.
    std::size_t GetCount() const { return m_count; }
    // The bucket at an index, null when it holds nothing.
    const bucket* GetBucket(std::uint32_t index) const {
        return index < m_buckets.size() ? m_buckets[index] : nullptr;
    }

private:
    static std::size_t CountNodes(const treenode<E>* root) {
        std::size_t n = 0;
        std::vector<const treenode<E>*> stack;
        if (root) stack.push_back(root);
        while (!stack.empty()) {
            const treenode<E>* node = stack.back();
            stack.pop_back();
            ++n;
            if (node->left) stack.push_back(node->left);
            if (node->right) stack.push_back(node->right);
        }
        return n;
    }

    std::vector<bucket*> m_buckets;
    std::uint32_t m_bucketCount = 0;
    std::size_t m_count = 0;
};

}  // namespace vorn
