// Component operations that go through the engine.
#include "core/EngineInternal.h"
#include "core/Lifecycle.h"
#include "core/Scheduler.h"

#include "engine/core/SlabHeap.h"

namespace engine {

// Under AddressSanitizer components come from the global heap, so a use after free is caught
// rather than landing in a reused block.
#if defined(__SANITIZE_ADDRESS__)
void* Component::operator new(std::size_t size) {
    return ::operator new(size);
}
void Component::operator delete(void* block, std::size_t size) noexcept {
    ::operator delete(block, size);
}
#else
void* Component::operator new(std::size_t size) {
    return detail::ComponentHeap().Allocate(size);
}
// The heap is given the size to free, so a component deleted through a base pointer needs a
// virtual destructor for that size to be right.
void Component::operator delete(void* block, std::size_t size) noexcept {
    detail::ComponentHeap().Free(block, size);
}
#endif
// The language picks this form for types aligned beyond the default of new. They use the global
// heap in both builds, so the aligned delete has to match.
void* Component::operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}
void Component::operator delete(void* block, std::size_t size,
                                std::align_val_t alignment) noexcept {
    ::operator delete(block, size, alignment);
}

Transform& Component::transform() const {
    return m_GameObject->transform();
}

void Component::set_enabled(bool value) {
    if (m_Enabled == value)
        return;
    m_Enabled = value;
    // Before the component has awoken only the flag changes; afterwards the lifecycle must be told
    // of the change.
    if (m_Awoken)
        detail::EngineOf(*this).lifecycle().RefreshComponent(*this);
}

// Runs when a component has no override: it clears the step's bit and takes the component off that
// frame list, so the empty step costs one call at most per listing. An override must not call it,
// or it drops off the list too.
void Component::FixedUpdate() {
    m_Steps &= static_cast<std::uint8_t>(~(1u << detail::Lifecycle::kFixed));
    detail::EngineOf(*this).lifecycle().RemoveFromFrameList(*this, detail::Lifecycle::kFixed);
}
// Opts out in the same way, from the update list.
void Component::Update() {
    m_Steps &= static_cast<std::uint8_t>(~(1u << detail::Lifecycle::kUpdate));
    detail::EngineOf(*this).lifecycle().RemoveFromFrameList(*this, detail::Lifecycle::kUpdate);
}
// The same again for the late list.
void Component::LateUpdate() {
    m_Steps &= static_cast<std::uint8_t>(~(1u << detail::Lifecycle::kLate));
    detail::EngineOf(*this).lifecycle().RemoveFromFrameList(*this, detail::Lifecycle::kLate);
}

// The scheduler files routines under the component that started them, which is why the stop calls
// pass *this too.
RoutineHandle Component::StartRoutine(Routine routine) {
    return detail::EngineOf(*this).scheduler().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    detail::EngineOf(*this).scheduler().StopRoutine(*this, handle);
}
void Component::StopAllRoutines() {
    detail::EngineOf(*this).scheduler().StopRoutinesOf(*this);
}

// The name is the key by which CancelInvoke and IsInvoking find this call later, within this
// component.
void Component::Invoke(std::string name, float delaySeconds, std::function<void()> step) {
    detail::EngineOf(*this).scheduler().Invoke(*this, std::move(name), delaySeconds,
                                               std::move(step));
}
// Without a name, the component alone selects what is cancelled.
void Component::CancelInvoke() {
    detail::EngineOf(*this).scheduler().CancelInvoke(*this);
}
void Component::CancelInvoke(std::string_view name) {
    detail::EngineOf(*this).scheduler().CancelInvoke(*this, name);
}
bool Component::IsInvoking(std::string_view name) const {
    return detail::EngineOf(*this).scheduler().IsInvoking(*this, name);
}

std::string Component::DebugName() const {
    // typeid on *this gives the derived type, not Component. The null check lets a component
    // without an object be named in messages, with '?' for the object.
    return fmt::format("{} on '{}'", TypeName(typeid(*this)),
                       m_GameObject ? m_GameObject->name() : "?");
}

}  // namespace engine
