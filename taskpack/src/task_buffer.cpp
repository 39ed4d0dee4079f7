// The flat buffer of a monitor task: packing into a TaskWrap and rebuilding a task.
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_set>
#include <vector>

#include "byte_io.h"
#include "datalane/datalane.h"
#include "parameter_block.h"
#include "taskpack/task_pack.h"

namespace taskpack {
namespace {

std::unordered_set<const ParamDef*> definitions_of(const ZQMonitorTask& task) {
    std::unordered_set<const ParamDef*> set;
    for (const ParamDef* d = task.definitions; d != nullptr; d = d->next) set.insert(d);
    return set;
}

// Values are packed by their definition's name, so a value without a definition of this task
// cannot be packed; the count written is the count of values actually packed.
int32_t packable_values(const ParamValue* chain, const std::unordered_set<const ParamDef*>& defs) {
    int32_t count = 0;
    for (const ParamValue* v = chain; v != nullptr; v = v->next) count += defs.count(v->definition);
    return count;
}

template <typename Sink>
void put_values(Sink& sink, const ParamValue* chain,
                const std::unordered_set<const ParamDef*>& defs) {
    PutI32(sink, packable_values(chain, defs));
    for (const ParamValue* v = chain; v != nullptr; v = v->next) {
        if (defs.count(v->definition) == 0) continue;
        PutText(sink, v->definition->name);
        int size = v->value.GetSerializedSize();
        std::vector<char> bytes(size > 0 ? size : 0);
        if (size > 0) v->value.Serialize(bytes.data(), &size);
        PutI32(sink, size);
        sink.Bytes(bytes.data(), bytes.size());
        PutU8(sink, v->flagA);
        PutU8(sink, v->flagB);
    }
}

template <typename Sink>
void put_task(Sink& sink, const ZQMonitorTask& task, int32_t total) {
    const auto defs = definitions_of(task);
    PutI32(sink, total);
    PutText(sink, task.id);
    PutI32(sink, task.number1);
    PutI32(sink, task.number2);
    PutI32(sink, task.number3);
    PutI32(sink, task.number4);
    PutU8(sink, task.flag1 ? 1 : 0);
    PutI32(sink, static_cast<int32_t>(task.textList.size()));
    for (const auto& text : task.textList) PutText(sink, text);
    int32_t named = 0;
    for (const NamedNumber* n = task.namedNumbers; n != nullptr; n = n->next) ++named;
    PutI32(sink, named);
    for (const NamedNumber* n = task.namedNumbers; n != nullptr; n = n->next) {
        PutText(sink, n->text);
        PutI32(sink, n->number);
    }
    PutText(sink, task.text2);
    for (bool flag : {task.flag5, task.flag6, task.flag7, task.flag8, task.flag3, task.flag4}) {
        PutU8(sink, flag ? 1 : 0);
    }
    PutI64(sink, task.value1);
    PutI64(sink, task.value2);
    PutText(sink, task.text3);
    PutText(sink, task.text4);
    PutText(sink, task.className);
    PutI32(sink, task.number5);
    const bool has_block = task.parameters != nullptr && task.parameterLength > 0;
    PutI32(sink, has_block ? task.parameterLength : 0);
    if (has_block) sink.Bytes(task.parameters, static_cast<size_t>(task.parameterLength));
    int32_t definitions = static_cast<int32_t>(defs.size());
    PutI32(sink, definitions);
    for (const ParamDef* d = task.definitions; d != nullptr; d = d->next) {
        PutU8(sink, d->kind);
        PutText(sink, d->name);
    }
    put_values(sink, task.firstValues, defs);
    put_values(sink, task.secondValues, defs);
    PutText(sink, task.text5);
    PutText(sink, task.text6);
    PutU16(sink, task.number6);
    PutI32(sink, task.number7);
}

std::unique_ptr<TaskWrap> make_wrap(const ZQMonitorTask& task) {
    auto wrap = std::make_unique<TaskWrap>();
    wrap->value = 0.0;
    wrap->id = DuplicateText(task.id.c_str());
    wrap->className = DuplicateText(task.className.c_str());
    wrap->number1 = task.number1;
    wrap->text7 = DuplicateText(task.text7);
    wrap->flag9 = task.flag9;
    wrap->taskServer = DuplicateText(task.taskServer);
    for (const NamedNumber* n = task.namedNumbers; n != nullptr; n = n->next) {
        if (n->text != nullptr) wrap->texts.emplace_back(n->text);
    }
    wrap->entityId = DuplicateText(FindEntityID(task.id).c_str());
    if (wrap->id == nullptr || wrap->className == nullptr || wrap->entityId == nullptr) {
        throw std::bad_alloc();
    }
    return wrap;
}

bool read_values(ByteReader& in, ZQMonitorTask& task, ParamValue** chain) {
    int32_t count = 0;
    if (!in.I32(&count)) return false;
    ParamValue** tail = chain;
    for (int32_t i = 0; i < count; ++i) {
        std::string name;
        int32_t size = 0;
        if (!in.Text(&name) || !in.I32(&size) || size < 0) return false;
        const char* bytes = in.Take(static_cast<size_t>(size));
        if (bytes == nullptr) return false;
        ParamDef* definition = task.definitions;
        while (definition != nullptr && name != definition->name) definition = definition->next;
        if (definition == nullptr) return false;
        auto node = std::make_unique<ParamValue>();
        node->definition = definition;
        if (!node->value.Deserialize(bytes, size)) return false;
        if (!in.U8(&node->flagA) || !in.U8(&node->flagB)) return false;
        *tail = node.release();
        tail = &(*tail)->next;
    }
    return true;
}

bool read_task(ByteReader& in, ZQMonitorTask& task) {
    int32_t total = 0;
    int32_t count = 0;
    if (!in.I32(&total) || !in.Text(&task.id)) return false;
    if (!in.I32(&task.number1) || !in.I32(&task.number2) || !in.I32(&task.number3) ||
        !in.I32(&task.number4) || !in.Flag(&task.flag1)) {
        return false;
    }
    if (!in.I32(&count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        std::string text;
        if (!in.Text(&text)) return false;
        task.textList.push_back(std::move(text));
    }
    if (!in.I32(&count)) return false;
    NamedNumber** named_tail = &task.namedNumbers;
    for (int32_t i = 0; i < count; ++i) {
        std::string text;
        int32_t number = 0;
        if (!in.Text(&text) || !in.I32(&number)) return false;
        auto node = std::make_unique<NamedNumber>();
        node->text = DuplicateText(text.c_str());
        if (node->text == nullptr) return false;
        node->number = number;
        *named_tail = node.release();
        named_tail = &(*named_tail)->next;
    }
    if (!in.Text(&task.text2)) return false;
    for (bool* flag :
         {&task.flag5, &task.flag6, &task.flag7, &task.flag8, &task.flag3, &task.flag4}) {
        if (!in.Flag(flag)) return false;
    }
    if (!in.I64(&task.value1) || !in.I64(&task.value2)) return false;
    if (!in.Text(&task.text3) || !in.Text(&task.text4) || !in.Text(&task.className)) return false;
    if (!in.I32(&task.number5)) return false;

    int32_t block_length = 0;
    if (!in.I32(&block_length) || block_length < 0) return false;
    const char* block = in.Take(static_cast<size_t>(block_length));
    if (block == nullptr) return false;

    if (!in.I32(&count)) return false;
    ParamDef** def_tail = &task.definitions;
    for (int32_t i = 0; i < count; ++i) {
        uint8_t kind = 0;
        std::string name;
        if (!in.U8(&kind) || !in.Text(&name) || name.size() > 102) return false;
        auto node = std::make_unique<ParamDef>();
        node->kind = kind;
        std::memcpy(node->name, name.c_str(), name.size() + 1);
        *def_tail = node.release();
        def_tail = &(*def_tail)->next;
    }
    if (!read_values(in, task, &task.firstValues)) return false;
    if (!read_values(in, task, &task.secondValues)) return false;
    std::string text6;
    if (!in.Text(&task.text5) || !in.Text(&text6)) return false;
    if (!text6.empty()) {
        task.text6 = DuplicateText(text6.c_str());
        if (task.text6 == nullptr) return false;
    }
    if (!in.U16(&task.number6) || !in.I32(&task.number7)) return false;

    // The parameter block last, once the rest is known to be sound.
    if (block_length > 0) {
        if (task.flag7 && !task.flag8) {
            task.SetParameterBytes(block, block_length);
        } else {
            auto map = std::make_unique<ParameterMap>();
            if (!ParseParameterBlock(block, static_cast<size_t>(block_length), map.get())) {
                return false;
            }
            task.parameters = map.release();
            task.parameterForm = ParameterForm::kMap;
            task.parameterLength = block_length;
        }
    }
    return true;
}

bool pack_task(ZQMonitorTask* task, TaskWrap** out, bool with_data) {
    if (task == nullptr || out == nullptr) return false;
    // A parsed map cannot go back into the buffer: its protected values were decrypted.
    if (with_data && task->parameterForm == ParameterForm::kMap && task->parameters != nullptr) {
        return false;
    }
    try {
        auto wrap = make_wrap(*task);
        if (with_data) {
            ByteCounter counter;
            put_task(counter, *task, 0);
            if (counter.size() > static_cast<size_t>(INT32_MAX)) return false;
            const int32_t total = static_cast<int32_t>(counter.size());
            wrap->data = new char[counter.size()];
            ByteWriter writer(wrap->data);
            put_task(writer, *task, total);
            wrap->length = total;
        }
        *out = wrap.release();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace
}  // namespace taskpack

extern "C" TASKPACK_API bool SerializeIn(ZQMonitorTask* task, TaskWrap** out) {
    return taskpack::pack_task(task, out, true);
}

extern "C" TASKPACK_API bool SerializeInNOData(ZQMonitorTask* task, TaskWrap** out) {
    return taskpack::pack_task(task, out, false);
}

extern "C" TASKPACK_API bool SerializeOut(const char* data, int length, ZQMonitorTask** out) {
    if (data == nullptr || out == nullptr || length < 4) return false;
    try {
        taskpack::ByteReader header(data, 4);
        int32_t total = 0;
        if (!header.I32(&total) || total != length) return false;
        auto task = std::make_unique<ZQMonitorTask>();
        taskpack::ByteReader in(data, static_cast<size_t>(length));
        if (!taskpack::read_task(in, *task)) return false;
        *out = task.release();
        return true;
    } catch (...) {
        return false;
    }
}
