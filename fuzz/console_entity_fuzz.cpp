// Feeds arbitrary bytes to the console's readers of entity data. The first byte picks the
// reader; the rest is its input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/data/entity_tree.h"
#include "console/data/monitor_threshold.h"
#include "platform/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 3;
    std::vector<uint8_t> input(data + 1, data + size);
    switch (which) {
        case 0: {
            EntityTree tree;
            std::string text(input.begin(), input.end());
            if (LoadXmlDocument(tree, text)) {
                EntityTree fresh;
                LoadXmlDocument(fresh, text);
                for (EntityTreeNode* top : fresh.m_children) {
                    if (EntityTreeNode* mine = EntityTreeNode::FindPath(tree, top->m_strPath)) {
                        EntityTreeNode::CopyChildren(*mine, *top, nullptr, true);
                        EntityTreeNode::MergeFrom(*mine, *top, nullptr);
                    }
                }
            }
            break;
        }
        case 1: {
            EntityTree tree;
            int read = 0;
            const uint8_t* bytes = input.empty() ? nullptr : input.data();
            if (EntityTree::Deserialize(tree, bytes, static_cast<int>(input.size()), read) == 1) {
                uint8_t* again = nullptr;
                int length = 0;
                EntityTree::Serialize(tree, again, length);
                std::free(again);
            }
            break;
        }
        case 2: {
            tarvex::MemoryStream stream(input.data(), input.size());
            CArchive archive(&stream, CArchive::load);
            CMonitorThreshold set;
            try {
                set.Serialize(archive);
            } catch (const CArchiveException&) {
            }
            break;
        }
    }
    return 0;
}
