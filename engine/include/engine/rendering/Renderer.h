#pragma once
// What an object would be drawn with: materials in a renderer's slots, with colours and named
// vector properties that shaders would read. Nothing is drawn; the trace and tests read which
// material each slot holds and what it was given.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Color.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Material : public Asset {
public:
    Color color;

    /// Sets a named vector property ("_OffSetV"...).
    void SetVector(const std::string& name, Vector4 value) { m_Vectors[name] = value; }
    /// The named vector, or zero when it was never set.
    Vector4 GetVector(std::string_view name) const;
    bool HasVector(std::string_view name) const { return m_Vectors.find(name) != m_Vectors.end(); }
    /// Takes the other material's colour and properties.
    void CopyPropertiesFromMaterial(const Material& other);

private:
    std::map<std::string, Vector4, std::less<>> m_Vectors;
};

/// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 size;
};

class Renderer : public Component {
public:
    /// One material a slot; a slot may be empty.
    std::vector<Ref<Material>> sharedMaterials;
    /// The size of what it draws, in its object's local units; its bounds scale with the
    /// object.
    Vector3 localSize = Vector3::one();

    /// The first slot's material, or nullptr.
    Material* sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get();
    }
    /// This renderer's own copy of its first slot's material, made on first use and put in
    /// that slot, so a change to it reaches no other renderer; nullptr when the first slot is
    /// empty.
    Material* material();

    /// The world box around what it draws, centred on its object.
    Bounds bounds() const;

private:
    std::unique_ptr<Material> m_OwnMaterial;
};

/// A trail drawn behind a moving object, faded from its start to its end colour.
class TrailRenderer : public Renderer {
public:
    Color startColor;
    Color endColor{1, 1, 1, 0};
    /// Seconds a point of the trail lasts.
    float time = 1;

    /// Wipes the trail drawn so far.
    void Clear() { ++clearCount; }

    int clearCount = 0;
};

}  // namespace engine
