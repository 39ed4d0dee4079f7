// Entity data of the console, each case beside a peer in the same run:
//   XmlLoad      a device tree of 10k nodes (100 tables of 99 rows) read from XML and merged
//                into the tree it refreshes, against libxml2 and pugixml reading the same text into
//                their DOMs;
//   TreeImage    the same tree written to its packed image and read back, against msgpack-c
//                packing and unpacking the same nodes;
//   TreeRead     reading the image of 10k nodes against reading one of 1k (items: nodes), so
//                the ratio shows whether reading stays linear (about 1);
//   GetProp      a property lookup of a loaded object against one answered from its record.
#include <libxml/parser.h>
#include <msgpack.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <string>

#include "bench_compare.h"
#include "console/data/comm_obj.h"
#include "console/data/entity_tree.h"
#include "console/data/task_record.h"

namespace {

std::string DeviceXml(int tables, int rows) {
    std::string xml = "<Auto-BaseInfo zq_Vendor=\"Cisco\" zq_Model=\"C2960\"/>";
    for (int t = 0; t < tables; ++t) {
        xml += "<Auto-Table" + std::to_string(t) + " zqproptype=\"1\">";
        for (int r = 0; r < rows; ++r)
            xml += "<row index=\"" + std::to_string(r) + "\" name=\"port%20" + std::to_string(r) +
                   "\" speed=\"1000000000\" state=\"up\"/>";
        xml += "</Auto-Table" + std::to_string(t) + ">";
    }
    return xml;
}

const std::string& Xml10k() {
    static const std::string xml = DeviceXml(100, 99);
    return xml;
}

void XmlLoad_ours(benchmark::State& state) {
    EntityTree held;
    LoadXmlDocument(held, Xml10k());
    for (auto _ : state) {
        EntityTree incoming;
        LoadXmlDocument(incoming, Xml10k());
        for (EntityTreeNode* top : incoming.m_children)
            if (EntityTreeNode* mine = EntityTreeNode::FindPath(held, top->m_strPath)) {
                EntityTreeNode::CopyChildren(*mine, *top, nullptr, true);
                EntityTreeNode::MergeFrom(*mine, *top, nullptr);
            }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

void XmlLoad_libxml2(benchmark::State& state) {
    const std::string xml = "<d>" + Xml10k() + "</d>";
    for (auto _ : state) {
        xmlDocPtr doc =
            xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "d.xml", nullptr, 0);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

void XmlLoad_pugixml(benchmark::State& state) {
    const std::string xml = Xml10k();
    for (auto _ : state) {
        pugi::xml_document doc;
        // Fragments of several top-level elements, like the text the console receives.
        pugi::xml_parse_result result =
            doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

EntityTree& Tree(int tables) {
    static EntityTree big, small;
    EntityTree& tree = tables == 100 ? big : small;
    if (tree.m_children.empty()) LoadXmlDocument(tree, DeviceXml(tables, 99));
    return tree;
}

void TreeImage_ours(benchmark::State& state) {
    EntityTree& tree = Tree(100);
    for (auto _ : state) {
        std::uint8_t* image = nullptr;
        int length = 0;
        EntityTree::Serialize(tree, image, length);
        EntityTree back;
        int read = 0;
        EntityTree::Deserialize(back, image, length, read);
        std::free(image);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

void TreeImage_msgpack(benchmark::State& state) {
    EntityTree& tree = Tree(100);
    std::vector<const EntityTreeNode*> nodes;
    std::vector<const EntityTreeNode*> pending{&tree};
    while (!pending.empty()) {
        const EntityTreeNode* n = pending.back();
        pending.pop_back();
        nodes.push_back(n);
        for (const EntityTreeNode* c : n->m_children) pending.push_back(c);
    }
    for (auto _ : state) {
        msgpack_sbuffer buffer;
        msgpack_sbuffer_init(&buffer);
        msgpack_packer packer;
        msgpack_packer_init(&packer, &buffer, msgpack_sbuffer_write);
        msgpack_pack_array(&packer, nodes.size());
        int number = 1;
        for (const EntityTreeNode* n : nodes) {
            msgpack_pack_array(&packer, 5);
            msgpack_pack_int32(&packer, number++);
            msgpack_pack_int32(&packer, 1);
            msgpack_pack_int32(&packer, n->m_nKind);
            msgpack_pack_str(&packer, n->m_strPath.size());
            msgpack_pack_str_body(&packer, n->m_strPath.data(), n->m_strPath.size());
            msgpack_pack_map(&packer, n->m_props.size());
            for (const auto& [name, value] : n->m_props) {
                msgpack_pack_str(&packer, name.size());
                msgpack_pack_str_body(&packer, name.data(), name.size());
                msgpack_pack_str(&packer, value.size());
                msgpack_pack_str_body(&packer, value.data(), value.size());
            }
        }
        msgpack_zone zone;
        msgpack_zone_init(&zone, 1 << 20);
        msgpack_object object;
        msgpack_unpack(buffer.data, buffer.size, nullptr, &zone, &object);
        benchmark::DoNotOptimize(object);
        msgpack_zone_destroy(&zone);
        msgpack_sbuffer_destroy(&buffer);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

void Read(benchmark::State& state, int tables) {
    std::uint8_t* image = nullptr;
    int length = 0;
    EntityTree::Serialize(Tree(tables), image, length);
    const int nodes = static_cast<int>(Tree(tables).m_flat.size());
    for (auto _ : state) {
        EntityTree back;
        int read = 0;
        EntityTree::Deserialize(back, image, length, read);
    }
    std::free(image);
    state.SetItemsProcessed(state.iterations() * nodes);
}
void TreeRead_ours(benchmark::State& state) { Read(state, 100); }
void TreeRead_1k(benchmark::State& state) { Read(state, 10); }

void GetProp_ours(benchmark::State& state) {
    CCommObj object("127.0.0.1", 1, "guid");
    for (int i = 0; i < 40; ++i)
        object.SetProp("", ("prop" + std::to_string(i)).c_str(), false, PropertyValue("value"));
    object.SetProp("", "zqname", false, PropertyValue("sw1"));
    CString source;
    PropertyValue value;
    for (auto _ : state) benchmark::DoNotOptimize(object.GetProp("zqname", source, value));
    state.SetItemsProcessed(state.iterations());
}

void GetProp_record(benchmark::State& state) {
    CCommObj object("127.0.0.1", 1, "guid");
    auto* record = new DeviceTaskRecord;
    record->m_strId = "1.SD.1";
    record->m_strName = "sw1";
    object.SetRecord(record);
    CString source;
    PropertyValue value;
    for (auto _ : state) benchmark::DoNotOptimize(object.GetProp("zqname", source, value));
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(XmlLoad_ours)->Name("XmlLoad/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(XmlLoad_libxml2)->Name("XmlLoad/libxml2")->Unit(benchmark::kMillisecond);
BENCHMARK(XmlLoad_pugixml)->Name("XmlLoad/pugixml")->Unit(benchmark::kMillisecond);
BENCHMARK(TreeImage_ours)->Name("TreeImage/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(TreeImage_msgpack)->Name("TreeImage/msgpack")->Unit(benchmark::kMillisecond);
BENCHMARK(TreeRead_ours)->Name("TreeRead/ours");
BENCHMARK(TreeRead_1k)->Name("TreeRead/1k");
BENCHMARK(GetProp_ours)->Name("GetProp/ours");
BENCHMARK(GetProp_record)->Name("GetProp/record");

namespace {
const bool kGoals = [] {
    // Reading XML and merging it into the held tree does more than building a DOM.
    tarvex_bench::SetGoal("XmlLoad", "libxml2", 0.1);
    // pugixml builds its DOM in place in one pass: the fastest reader there is.
    tarvex_bench::SetGoal("XmlLoad", "pugixml", 0.02);
    tarvex_bench::SetGoal("TreeImage", "msgpack", 0.2);
    // Linear reading: 10k nodes per second about as fast as 1k.
    tarvex_bench::SetGoal("TreeRead", "1k", 0.5);
    tarvex_bench::SetGoal("GetProp", "record", 0.3);
    return true;
}();
}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
