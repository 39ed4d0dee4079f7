// The engine object: setting up the page pool, finding, creating and deleting the common tree,
// and loading the main keys.
//
// Queue head record, 16 bytes at data offset 0 of every queue head page (type 1):
//   0 uint8 kind (2 common tree, 0 released), 1..3 reserved, 4 int32 descriptor offset (16),
//   8 int64 next queue head page (0 ends the queue)
// Tree descriptor, 32 bytes at data offset 16 of the kind-2 page:
//   0 int32 size (32), 4 int32 1, 8 int32 own offset (16), 12 reserved, 16 int64 own page,
//   24 int64 root node page
#include "engine/common_tree.h"
#include "engine/require_data.h"

#include <cstring>

#include "pages/qd_exception.h"

namespace arb {

namespace {
constexpr int kQueueRecordSize = 16;
constexpr int kDescriptorSize = 32;
constexpr uint8_t kKindCommonTree = 2;
constexpr uint8_t kKindReleased = 0;

}  // namespace

CommonTree::CommonTree() = default;

CommonTree::~CommonTree() { Close(); }

// mainKeyRecords_ owns the record and mainKeys_ holds plain pointers to it. Each record is
// allocated on its own, so those pointers stay valid as more are added, until Close.
MainKeyInfo* CommonTree::NewMainKeyInfo() {
    mainKeyRecords_.push_back(std::make_unique<MainKeyInfo>());
    return mainKeyRecords_.back().get();
}

// A chain of distinct pages cannot be longer than the page count, so a walk that passes this limit
// is running in a circle. Without a pool the limit is 1.
int64_t CommonTree::WalkLimit() const { return pool_ ? pool_->Head().PageCount + 1 : 1; }

// A node with no entry has generation 0. ExportSubTree compares the result with the generation in
// the key handle to detect that the handle is stale.
uint32_t CommonTree::NodeGeneration(int64_t node) {
    // Until the first node is deleted every generation is 0: no lock for the common case. A
    // delete under the same main key happens before this under that key's lock.
    if (!anyGeneration_.load(std::memory_order_acquire)) return 0;
    std::lock_guard<std::mutex> guard(generationLock_);
    auto it = generations_.find(node);
    return it == generations_.end() ? 0 : it->second;
}

// The order is fixed: the pool gets its limits before it opens the store, the tree is opened
// before the free pages are repaired from it, and the main keys are read last, from the root that
// OpenTree found.
bool CommonTree::Init(StoreSettings* settings) {
    if (settings == nullptr) return false;
    settings_ = settings;
    // A negative setting becomes 0, which turns the index off; cast directly it would become a
    // huge budget.
    children_.SetBudget(settings->childIndexBudget > 0 ? size_t(settings->childIndexBudget) : 0);
    pool_ = std::make_unique<PagePool>();
    if (!pool_) {
        WriteDailyLog("Create CommonTree pool failed");
        return false;
    }
    pool_->SetPageBufferLimits(settings->pageBufferInitial, settings->pageBufferMax,
                               settings->pageBufferKept);
    pool_->SetDataBufferLimits(settings->dataBufferInitial, settings->dataBufferMax,
                               settings->dataBufferKept);
    pool_->SetSizes(settings->pageSize, settings->newStorePages, settings->growthPages,
                    settings->evictionsPerPass);
    pool_->SetMaxFileSize(settings->maxFileSize);
    pool_->SetCacheLimits(settings->cacheSizeLimit, settings->cacheAgeLimit,
                          settings->checkInterval);
    pool_->SetOptions(0x40);
    if (!pool_->Init(settings->storePath)) {
        settings_ = nullptr;
        WriteDailyLog("Init CommonTree pool failed");
        return false;
    }
    // The value 2 sets neither bit that OpenTree tests, so a missing tree is created and an
    // existing one is opened.
    if (!OpenTree(2)) return false;
    if (pool_->ForceClosed()) {
        // A tree that cannot be walked keeps the free-page stack the load found.
        try {
            if (!RepairAfterForcedClose()) TraceLine("Repair free page list from the tree failed");
        } catch (const QdException& e) {
            TraceLine("Repair free page list from the tree failed: %s", e.message);
        }
    }
    return LoadMainKeys();
}

// Bit 1 makes a missing tree an error instead of creating it; bit 4 deletes the existing tree and
// starts a new one. When a tree is already open the flags are not looked at. The function calls
// itself, and DeleteTree calls it, with engineLock_ held, so the lock must let its holder enter
// again.
bool CommonTree::OpenTree(int flags) {
    LockGuard guard(engineLock_, true);
    if (!pool_ || settings_ == nullptr) return false;
    if (rootNode_ != 0) return true;
    PoolHead& head = pool_->Head();
    if ((head.engineFlags & kTreeExistsBit) == 0) {
        if (flags & 1) throw QdException("Common queue no exist -- Open tree");
        if (!CreateNewCommonTree()) return false;
        // Creation only writes the pages; this second pass reads them back through the same checks
        // as an existing store. Bit 1 keeps it from creating again should the tree still be
        // missing.
        return OpenTree(1);
    }
    if (flags & 4) {
        if (!DeleteTree()) return false;
        return OpenTree(2);
    }
    int64_t current = head.firstQueueHeadPage;
    if (current <= 0) throw QdException("Open tree failed ,file format error -- Open tree");
    for (int64_t walked = 0;; ++walked) {
        if (walked > WalkLimit())
            throw QdException("Open tree failed,File format error4 -- Open tree");
        PageRef page(pool_.get(), current, false);
        RequireData(page);
        if (page->Type() != kPageTypeQueueHead) throw QdException("File format error -- Open tree");
        CheckInDataArea(page.Get(), 0, kQueueRecordSize + kDescriptorSize,
                        "File format error -- Open tree");
        const uint8_t* body = page->Body();
        uint8_t kind = body[0];
        // Released queue heads stay in the chain after DeleteTree, so they are stepped over. A
        // chain that ends without a common tree contradicts the bit in the head and is an error.
        if (kind != kKindCommonTree) {
            current = LoadI64(body + 8);
            if (current == 0) throw QdException("Open tree failed,File format error4 -- Open tree");
            continue;
        }
        const uint8_t* descriptor = body + 16;
        if (LoadI32(descriptor) != kDescriptorSize)
            throw QdException("Open tree failed,File format error2 -- Open tree");
        if (LoadI32(descriptor + 4) != 1)
            throw QdException("Open tree failed,File format error3 -- Open tree");
        std::memcpy(descriptor_, descriptor, kDescriptorSize);
        headPage_ = current;
        int64_t root = LoadI64(descriptor + 24);
        PageRef rootPage(pool_.get(), root, false);
        RequireData(rootPage);
        if (rootPage->Type() != kPageTypeNode)
            throw QdException("Open tree failed,File format error5 -- Open tree");
        // Set only after the root page has been checked, because a nonzero rootNode_ is what the
        // other methods take as an open tree.
        rootNode_ = root;
        return true;
    }
}

// Writes a queue head page and a root node page, then marks the tree as existing. It leaves
// rootNode_ at 0, which OpenTree sets afterwards.
bool CommonTree::CreateNewCommonTree() {
    if (!pool_ || settings_ == nullptr) return false;
    PoolHead& head = pool_->Head();
    if (head.engineFlags & kTreeExistsBit)
        throw QdException("Common queue has exist -- Create new common tree");
    PageRef queuePage(pool_.get());
    if (head.firstQueueHeadPage == 0) {
        queuePage.Assign(pool_->GetFreePageChecked());
        RequireData(queuePage);
        head.firstQueueHeadPage = queuePage->number;
    } else {
        int64_t current = head.firstQueueHeadPage;
        // Looks for the end of the queue and links the new page there. After a DeleteTree the
        // queue holds a released page, so the new tree gets a second one behind it.
        for (int64_t walked = 0;; ++walked) {
            if (walked > WalkLimit())
                throw QdException("File format error -- Create new common tree");
            PageRef page(pool_.get(), current, false);
            RequireData(page);
            if (page->Type() != kPageTypeQueueHead)
                throw QdException("File format error -- Create new common tree");
            CheckInDataArea(page.Get(), 0, kQueueRecordSize,
                            "File format error -- Create new common tree");
            uint8_t* body = page->Body();
            if (body[0] == kKindCommonTree)
                throw QdException("Common queue has exist2 -- Create new common tree");
            int64_t next = LoadI64(body + 8);
            if (next == 0) {
                queuePage.Assign(pool_->GetFreePageChecked());
                RequireData(queuePage);
                StoreI64(body + 8, queuePage->number);
                page->dirty = true;
                break;
            }
            current = next;
        }
    }
    queuePage->SetType(kPageTypeQueueHead);

    PageRef rootPage(pool_.get(), 0, true);
    RequireData(rootPage);
    std::string rootName = settings_->rootNodeName;
    // A configured name that would not leave 128 bytes spare in the root page is replaced by a
    // short one, so a long setting does not stop the store from being created.
    if (int64_t(rootName.size()) >=
        int64_t(rootPage->PageSize()) - rootPage->Used() - rootPage->DataAreaStart() - 128) {
        rootName = "Root";
    }

    // Both parts are built in one array but added one after the other. The queue record takes
    // bytes 0 to 15 of the page's data, which puts the descriptor at offset 16, the value stored
    // at record + 4 and in the descriptor itself.
    uint8_t record[kQueueRecordSize + kDescriptorSize] = {};
    record[0] = kKindCommonTree;
    StoreI32(record + 4, 16);
    StoreI64(record + 8, 0);
    uint8_t* descriptor = record + kQueueRecordSize;
    StoreI32(descriptor + 0, kDescriptorSize);
    StoreI32(descriptor + 4, 1);
    StoreI32(descriptor + 8, 16);
    StoreI64(descriptor + 16, queuePage->number);
    StoreI64(descriptor + 24, rootPage->number);
    if (queuePage->AddData(record, kQueueRecordSize) != kQueueRecordSize ||
        queuePage->AddData(descriptor, kDescriptorSize) != kDescriptorSize) {
        throw QdException("Add data failed -- Create common tree");
    }

    // The name is the root's only record, so first and last are the same position, right behind
    // the node record. This holds only if node record, record header and name are added in that
    // order.
    NodeRecord root;
    root.firstRecord = RecordPos{kNodeRecordSize, rootPage->number};
    root.lastRecord = root.firstRecord;
    root.lastDataPage = rootPage->number;
    uint8_t nodeBytes[kNodeRecordSize];
    root.Encode(nodeBytes);
    RecordHeader nameHeader;
    // The length counts the closing NUL, which AddData copies from c_str() along with the name.
    nameHeader.length = int32_t(rootName.size() + 1);
    nameHeader.flags = kRecordLive | kRecordFirst | kRecordLast;
    uint8_t headerBytes[kRecordHeaderSize];
    nameHeader.Encode(headerBytes);
    if (rootPage->AddData(nodeBytes, kNodeRecordSize) != kNodeRecordSize ||
        rootPage->AddData(headerBytes, kRecordHeaderSize) != kRecordHeaderSize ||
        rootPage->AddData(rootName.c_str(), int(rootName.size() + 1)) != int(rootName.size() + 1)) {
        throw QdException("Add data failed -- Create common tree");
    }
    rootPage->SetPieces(1);
    rootPage->SetType(kPageTypeNode);
    rootPage->dirty = true;
    queuePage->dirty = true;
    queuePage.Release();
    rootPage.Release();
    // Set only when both pages are filled, so an exception above leaves the head saying that there
    // is no tree.
    head.engineFlags |= kTreeExistsBit;
    return pool_->FlushHead();
}

// The nodes go first; if that fails, the tree still counts as existing. Then the bit in the head
// is cleared, the queue page is marked released but stays linked, and the state in memory is
// reset.
bool CommonTree::DeleteTree() {
    LockGuard guard(engineLock_, true);
    if (!pool_ || settings_ == nullptr) return false;
    if (rootNode_ == 0 && !OpenTree(1)) return false;
    if (DeleteNode(rootNode_) != 1) return false;
    pool_->Head().engineFlags &= ~kTreeExistsBit;
    {
        PageRef page(pool_.get(), headPage_, false);
        RequireData(page);
        if (page->Type() != kPageTypeQueueHead)
            throw QdException("File format error -- DeleteTree");
        CheckInDataArea(page.Get(), 0, kQueueRecordSize, "File format error -- DeleteTree");
        if (page->Body()[0] != kKindCommonTree)
            throw QdException("File format error -- Delete Tree");
        page->Body()[0] = kKindReleased;
        page->dirty = true;
    }
    pool_->FlushHead();
    ResetTree();
    return true;
}

// Forgets what is held in memory about the open tree and writes nothing to disk. The child index
// must go too, since its entries are keyed by node pages that may be used again.
bool CommonTree::ResetTree() {
    LockGuard guard(engineLock_, true);
    children_.Clear();
    rootNode_ = 0;
    headPage_ = 0;
    std::memset(descriptor_, 0, sizeof(descriptor_));
    return true;
}

MainKeyInfo* CommonTree::LastMainKey() {
    LockGuard guard(engineLock_, false);
    if (rootNode_ == 0 || !pool_) return nullptr;
    int64_t last = 0;
    {
        // The inner scope lets go of the root page before MainKeyOfNode runs. A root without
        // children gives 0, for which that method returns null.
        PageRef root(pool_.get(), rootNode_, false);
        RequireData(root);
        last = NodeRecord::Load(root.Get()).lastChild;
    }
    return MainKeyOfNode(last);
}

MainKeyInfo* CommonTree::MainKeyOfNode(int64_t node) {
    if (node <= 0) return nullptr;
    LockGuard guard(engineLock_, false);
    // mainKeys_ is keyed by name, so finding one by node takes a scan over the map.
    for (const auto& entry : mainKeys_) {
        if (entry.second->node == node) return entry.second;
    }
    return nullptr;
}

bool CommonTree::LoadMainKeys() {
    if (rootNode_ == 0) return false;
    std::list<std::pair<int64_t, std::string>> children;
    if (GetSubNodes(rootNode_, children) != 1) return false;
    for (auto& [node, name] : children) {
        MainKeyInfo* info = NewMainKeyInfo();
        info->node = node;
        info->name = name;
        info->reserved = 0;
        PageRef page(pool_.get(), node, false);
        RequireData(page);
        info->flags = page->Flags();
        // Clears the bit only in memory; the page keeps it. ExportSubTree and ReadImage test this
        // copy, so with the setting on they accept such main keys.
        if (settings_ != nullptr && settings_->ignoreReadOnlyFlag) info->flags &= ~kMainKeyReadOnly;
        mainKeys_[name] = info;
    }
    return true;
}

// The map of plain pointers is emptied before the records it points to. Everything here can be
// repeated without effect, so the destructor may run it after an explicit Close.
void CommonTree::Close() {
    children_.Clear();
    mainKeys_.clear();
    mainKeyRecords_.clear();
    pool_.reset();
    rootNode_ = 0;
}

}  // namespace arb
