#pragma once
// What the engine tests share: a probe component that writes each step it gets into a journal,
// and a fixture that hands the journal to probes and closes it before the engine shuts down.

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "support/EngineTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace enginetests {

/// A recorder the probes share. Once closed (the test body has returned), probes neither
/// write nor run their hooks: the engine's shutdown would otherwise call hooks that point at
/// the test body's locals.
struct Journal : testsupport::Recorder {
    bool open = true;
    void Write(std::string entry) {
        if (open)
            (*this)(std::move(entry));
    }
};

class Probe;
using Hook = std::function<void(Probe&)>;

/// Extra work a probe does at a step, after recording it.
struct ProbeHooks {
    Hook awake{}, enable{}, start{}, fixed{}, update{}, late{}, disable{}, destroy{};
};

/// Records every step as "label.Step"; the label is the object's name unless given.
class Probe : public engine::Component {
public:
    explicit Probe(std::shared_ptr<Journal> journal, ProbeHooks hooks = {}, std::string label = {})
        : hooks(std::move(hooks)), m_Journal(std::move(journal)), m_Label(std::move(label)) {}

    void Awake() override { Step("Awake", hooks.awake); }
    void OnEnable() override { Step("OnEnable", hooks.enable); }
    void Start() override { Step("Start", hooks.start); }
    void FixedUpdate() override { Step("FixedUpdate", hooks.fixed); }
    void Update() override { Step("Update", hooks.update); }
    void LateUpdate() override { Step("LateUpdate", hooks.late); }
    void OnDisable() override { Step("OnDisable", hooks.disable); }
    void OnDestroy() override { Step("OnDestroy", hooks.destroy); }

    std::string Label() const { return m_Label.empty() ? gameObject().name() : m_Label; }
    Journal& journal() const { return *m_Journal; }
    void Note(std::string_view what) const {
        m_Journal->Write(fmt::format("{}.{}", Label(), what));
    }

    ProbeHooks hooks;

private:
    void Step(const char* step, const Hook& hook) {
        if (!m_Journal->open)
            return;
        Note(step);
        // A copy: the hook may replace the probe's hooks while it runs.
        if (Hook run = hook)
            run(*this);
    }

    std::shared_ptr<Journal> m_Journal;
    std::string m_Label;
};

/// The engine fixture with a journal.
class EngineFixture : public testsupport::EngineTest {
protected:
    void TearDown() override { journal->open = false; }

    /// A new object (under `parent`, or a root of the active or building scene) with a probe.
    Probe& Spawn(const std::string& name, ProbeHooks hooks = {},
                 engine::Transform* parent = nullptr) {
        engine::GameObject& object = engine::GameObject::Create(name, parent);
        return object.AddComponent<Probe>(journal, std::move(hooks));
    }

    /// The journal entries that contain `part`, in order.
    std::vector<std::string> Entries(std::string_view part) const {
        std::vector<std::string> found;
        for (const auto& e : journal->calls) {
            if (e.find(part) != std::string::npos)
                found.push_back(e);
        }
        return found;
    }
    /// The entries that are not a probe's steps (those of routines and handlers), in order.
    std::vector<std::string> Notes() const {
        std::vector<std::string> found;
        for (const auto& e : journal->calls) {
            if (e.find('.') == std::string::npos)
                found.push_back(e);
        }
        return found;
    }
    bool Has(std::string_view entry) const {
        return std::find(journal->calls.begin(), journal->calls.end(), entry) !=
               journal->calls.end();
    }
    /// Position of `entry` in the journal; -1 when absent.
    int IndexOf(std::string_view entry) const {
        auto it = std::find(journal->calls.begin(), journal->calls.end(), entry);
        return it == journal->calls.end() ? -1 : static_cast<int>(it - journal->calls.begin());
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

/// Keeps a count of live routine frames: a routine holding a copy of the token keeps
/// `use_count()` above one until its frame is freed.
using FrameToken = std::shared_ptr<int>;
inline bool FrameFreed(const FrameToken& token) {
    return token.use_count() == 1;
}

}  // namespace enginetests
