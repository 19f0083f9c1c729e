/*
 * Gives each object a slot and the slot's current generation, and turns type names into readable
 * text. Releasing a slot raises its generation before the slot is reused, so a remembered pair of
 * slot and generation stops matching once its object is destroyed.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace engine {
namespace detail {
namespace {

struct SlotTable {
    std::vector<std::uint32_t> generations{1};  // slot 0 is never handed out
    std::vector<std::uint32_t> free;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

std::uint32_t ObjectSlots::Acquire() {
    SlotTable& t = Table();
    if (!t.free.empty()) {
        const std::uint32_t slot = t.free.back();
        t.free.pop_back();
        return slot;
    }
    t.generations.push_back(1);
    return static_cast<std::uint32_t>(t.generations.size() - 1);
}

// If slot 1 has generation 1, releasing it makes that 2, and the next Acquire hands out slot 1
// again under generation 2.
void ObjectSlots::Release(std::uint32_t slot) {
    SlotTable& t = Table();
    ++t.generations[slot];
    t.free.push_back(slot);
}

std::uint32_t ObjectSlots::Generation(std::uint32_t slot) {
    return Table().generations[slot];
}

}  // namespace detail

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

Object::Object(std::string name)
    : m_Name(std::move(name)),
      m_Slot(detail::ObjectSlots::Acquire()),
      m_Generation(detail::ObjectSlots::Generation(m_Slot)) {}

Object::~Object() {
    MarkDestroyed();
}

// The destructor calls this again, so the flag keeps the slot from entering the free list twice
// and being shared by two objects.
void Object::MarkDestroyed() {
    if (!m_Released) {
        m_Released = true;
        detail::ObjectSlots::Release(m_Slot);
    }
}

}  // namespace engine
