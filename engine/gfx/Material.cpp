#include "engine/gfx/Material.h"

#include "engine/core/Resources.h"

namespace engine {

std::shared_ptr<Material> Material::instance() const {
    auto copy = std::make_shared<Material>(*this);
    if (!instance_) copy->name += " (Instance)";
    copy->instance_ = true;
    return copy;
}

bool Material::add(std::string path, Material material) {
    if (material.name.empty()) {
        const size_t slash = path.rfind('/');
        material.name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    // Each registration hands out one shared material, as an asset is one object.
    return Resources::addValue<Material>(std::move(path), std::make_shared<Material>(std::move(material)));
}

}  // namespace engine
