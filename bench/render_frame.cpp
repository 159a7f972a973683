// A windowed frame at race scale on the software renderer: a 720 x 1280 window, 2,000 lit boxes in
// 8 materials (90 percent standing, 10 percent moving), 200 live particles and a full-screen canvas
// with text. 60 frames warm up, then 600 are timed one by one (the whole App step: game phases,
// drawing, buffer swap; the frame limiter is out of the way). Prints
//   frame_ms_p50=<x> frame_ms_p99=<y>
// and the draw calls of a frame. Needs a display: scripts/bench starts a private Xvfb when there
// is none. With a path as its argument it also writes the last frame there as a PNG.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/WindowedMode.h"

namespace {

using namespace engine;

constexpr int kBoxes = 2000, kMaterials = 8, kMovingEvery = 10, kParticles = 200;
constexpr int kWarmUp = 60, kMeasured = 600;

// Bobs and turns its object: the tenth of the boxes that move every frame.
class Mover : public Component {
public:
    float phase = 0;

protected:
    void update() override {
        const float t = static_cast<float>(Time::time()) + phase;
        Vec3 p = transform().position();
        p.y = 0.5f + 0.5f * std::sin(t * 2.0f);
        transform().setPosition(p);
        transform().setRotation(fromEuler(0, t * 90.0f, 0));
    }
};

void buildScene() {
    auto sky = std::make_shared<Material>(MaterialKind::SkyGradient, Vec4(0.25f, 0.45f, 0.85f, 1));
    sky->secondColor = {0.85f, 0.9f, 0.95f, 1};
    Render::setSky(sky);
    auto cam = GameObject::create("Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 28, -38});
    cam->transform().lookAt({0, 0, 8});
    cam->addComponent<Camera>()->farClipPlane = 200;

    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < kMaterials; ++i) {
        const float h = static_cast<float>(i) / kMaterials;
        materials.push_back(std::make_shared<Material>(
            MaterialKind::Lit,
            Vec4(0.5f + 0.5f * std::sin(h * 6.283f), 0.5f + 0.5f * std::sin(h * 6.283f + 2.1f),
                 0.5f + 0.5f * std::sin(h * 6.283f + 4.2f), 1)));
    }
    auto box = MeshBuilder::box({0.9f, 0.9f, 0.9f});
    const int columns = 50;
    for (int i = 0; i < kBoxes; ++i) {
        auto go = GameObject::create("Box");
        go->transform().setPosition({(static_cast<float>(i % columns) - columns / 2.0f) * 1.2f, 0.5f,
                                     static_cast<float>(i / columns) * 1.2f - 10});
        go->addComponent<MeshRenderer>(box, materials[static_cast<size_t>(i % kMaterials)]);
        if (i % kMovingEvery == 0) go->addComponent<Mover>()->phase = static_cast<float>(i) * 0.37f;
    }

    auto fx = GameObject::create("Sparks");
    fx->transform().setPosition({0, 2, 5});
    auto ps = fx->addComponent<ParticleSystem>();
    ps->main().startLifetime = RandomRange(1e6f);  // alive for the whole run
    ps->main().startSpeed = RandomRange(0.2f, 0.6f);
    ps->main().startSize = RandomRange(0.3f, 0.6f);
    ps->main().startColor = {1.0f, 0.8f, 0.3f, 0.9f};
    ps->main().maxParticles = kParticles;
    ps->emission().rateOverTime = 0;
    ps->shape().type = ParticleSystem::ShapeType::Sphere;
    ps->shape().setRadius(4);
    ps->emit(kParticles);

    auto root = GameObject::create("Hud");
    root->addComponent<Canvas>();
    root->addComponent<CanvasScaler>();
    // A HUD: bars across the top and the bottom, text over the whole screen.
    for (float anchorY : {0.0f, 1.0f}) {
        auto bar = ui::createObject("Bar", root->transform().ref());
        auto rt = bar->getComponent<RectTransform>();
        rt->setAnchors({0, anchorY}, {1, anchorY});
        rt->setPivot({0.5f, anchorY});
        rt->setSizeDelta({0, 140});
        bar->addComponent<Image>()->color = {0.05f, 0.05f, 0.15f, 0.6f};
    }
    const char* lines[] = {"Stage 12",
                           "Coins 1,234   Keys 3",
                           "Blocks 48 / 60",
                           "1st   2nd   3rd   4th",
                           "Speed up x1.5",
                           "Tap and drag to run",
                           "<color=#FFD040>GOAL</color> 120 m"};
    float y = 480;
    for (const char* line : lines) {
        auto go = ui::createObject("Line", root->transform().ref());
        auto rt = go->getComponent<RectTransform>();
        rt->setSizeDelta({600, 70});
        rt->setAnchoredPosition({0, y});
        auto t = go->addComponent<Text>(line);
        t->fontSize = 48;
        t->alignment = TextAlignment::MiddleCenter;
        y -= 150;
    }
}

std::string fixed2(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    return std::string(buf, r.ptr);
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    log::setEnabled(false);
    window::install();
    const bench::TempFolder data("voltkin-bench-render");
    AppConfig config;
    config.mode = AppMode::Windowed;
    config.windowSize = {720, 1280};
    config.dataDir = data.path;
    App app(config);
    if (!app.openWindow()) return 1;
    App::setTargetFrameRate(1000000);  // the limiter's period is then below a microsecond
    buildScene();
    app.runFrames(kWarmUp);
    std::vector<double> ms;
    ms.reserve(kMeasured);
    for (int i = 0; i < kMeasured; ++i) {
        if (i == kMeasured - 1 && argc > 1) Screen::capture(argv[1]);
        const auto t0 = std::chrono::steady_clock::now();
        app.step();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const auto& stats = window::SceneRenderer::lastFrame();
    std::printf("frame_ms_p50=%s frame_ms_p99=%s\n", fixed2(percentile(ms, 0.5)).c_str(),
                fixed2(percentile(ms, 0.99)).c_str());
    std::printf("draw_calls=%d instances=%d particles=%d window=720x1280 boxes=%d materials=%d\n",
                stats.drawCalls, stats.instances, kParticles, kBoxes, kMaterials);
    return 0;
}
