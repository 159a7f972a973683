#pragma once
// How a surface is drawn. Lit surfaces take the scene's directional light and ambient; Unlit show
// their colour as it is; Transparent blend by the colour's alpha; SkyGradient fills the background
// from `color` at the zenith to `secondColor` at the horizon (the sky of Render::setSky).
//
// Materials are shared: every renderer holding one draws the change. A renderer's own copy comes
// from MeshRenderer::material(slot), or from instance() here. Materials are registered under a
// resource path with Material::add and loaded with Resources::load<Material>.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/gfx/Texture.h"

namespace engine {

enum class MaterialKind { Lit, Unlit, Transparent, SkyGradient };

class Material {
public:
    Material() = default;
    explicit Material(MaterialKind kind, Vec4 color = Vec4(1.0f), std::string name = {})
        : name(std::move(name)), kind(kind), color(color) {}

    std::string name;
    MaterialKind kind = MaterialKind::Lit;
    Vec4 color{1.0f};
    // Multiplied by the colour; empty means none.
    std::shared_ptr<Texture> texture;
    Vec2 textureScale{1.0f, 1.0f};
    Vec2 textureOffset{0.0f, 0.0f};
    // SkyGradient: the horizon colour.
    Vec4 secondColor{1.0f};

    // A copy named "<name> (Instance)" that no one else holds.
    std::shared_ptr<Material> instance() const;
    bool isInstance() const { return instance_; }

    // Registers a material under a resource path (false, logged, for an invalid path).
    static bool add(std::string path, Material material);

private:
    bool instance_ = false;
};

}  // namespace engine
