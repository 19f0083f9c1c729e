/*
 * Stores and copies material properties, gives a renderer its own material on first request, and
 * works out its bounds from the transform.
 */
#include "engine/rendering/Renderer.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

Vector4 Material::GetVector(std::string_view name) const {
    const auto found = m_Vectors.find(name);
    return found == m_Vectors.end() ? Vector4{} : found->second;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    color = other.color;
    m_Vectors = other.m_Vectors;
}

Material* Renderer::material() {
    // The copy is made once and reused, so edits through it leave the shared material as it was.
    // The copy also takes the first shared slot.
    if (!m_OwnMaterial) {
        Material* shared = sharedMaterial();
        if (!shared)
            return nullptr;
        m_OwnMaterial = std::make_unique<Material>();
        m_OwnMaterial->set_name(shared->name() + " (Instance)");
        m_OwnMaterial->CopyPropertiesFromMaterial(*shared);
        sharedMaterials.front() = Ref<Material>(*m_OwnMaterial);
    }
    return m_OwnMaterial.get();
}

Bounds Renderer::bounds() const {
    const Vector3 scale = transform().lossyScale();
    const Vector3 size = Vector3::Scale(localSize, scale);
    // A mirroring scale makes a side negative: size 3 at scale -2 gives -6, kept as 6.
    return {transform().position(), {std::abs(size.x), std::abs(size.y), std::abs(size.z)}};
}

}  // namespace engine
