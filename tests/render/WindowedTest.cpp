/*
 * Runs the engine in a real window on the X display recorded by the test fixture, feeds it input
 * and reads back what it drew. SetUp points the process at that display, makes a temporary folder
 * and opens the app's window; TearDown closes the app before it deletes the folder. Input helpers
 * turn screen points into SDL events and only queue them, so a test must run frames before it
 * looks for an effect. Screenshots pass through a PNG in the temporary folder and come back as
 * textures, whose pixels the colour checks compare. The event helpers act on the window of the
 * current GL context and so need a completed SetUp.
 */
#include "WindowedTest.h"

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/window/WindowedMode.h"

namespace rendertest {

namespace {
// The fixture's state folder; VOLTKIN_XVFB_DIR names another (a test of the program's own checks).
std::filesystem::path fixtureDir() {
    // An empty variable counts as unset, so the default folder is used.
    if (const char* dir = std::getenv("VOLTKIN_XVFB_DIR"); dir && *dir) return dir;
    return std::filesystem::path(VOLTKIN_BINARY_DIR) / "xvfb";
}
}  // namespace

// Reads one word, so a trailing newline is dropped: a file holding "99" gives ":99". A missing or
// blank file gives an empty string, which callers take as no display.
std::string fixtureDisplay() {
    std::ifstream in(fixtureDir() / "display");
    std::string n;
    if (!(in >> n) || n.empty()) return {};
    return ":" + n;
}

// Must run before the window is opened, since the X connection is made from DISPLAY. The value
// replaces the one in the environment for the whole process.
bool useFixtureDisplay() {
    const std::string d = fixtureDisplay();
    if (d.empty()) return false;
    setenv("DISPLAY", d.c_str(), 1);
    // Mesa would keep the shaders it compiles in ~/.cache; tests write only to their own folders.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    return true;
}

// Returns an empty string when the display answers, otherwise a message saying what is wrong. It
// connects to the server's socket, because the recorded number alone does not show that a server
// is running.
std::string fixtureProblem() {
    const std::string d = fixtureDisplay();
    if (d.empty())
        return "no Xvfb display recorded in " + (fixtureDir() / "display").string() +
               " (ctest starts one: ctest -L render)";
    // A display left behind by a run that was killed names a server that is gone.
    const std::string socketPath = "/tmp/.X11-unix/X" + d.substr(1);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The >= leaves room for the closing zero. string::copy does not write one; it comes from addr
    // having been zeroed above.
    if (socketPath.size() >= sizeof addr.sun_path) return "the display " + d + " has no usable socket path";
    socketPath.copy(addr.sun_path, socketPath.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool up = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    if (fd >= 0) ::close(fd);
    if (!up)
        return "no X server takes connections on " + d + " (" + socketPath +
               "); ctest starts one: ctest -L render";
    return {};
}

void WindowedTest::SetUp() {
    ASSERT_TRUE(useFixtureDisplay()) << "the render fixture's Xvfb is not running (ctest starts it)";
    tmp_ = makeTempFolder("voltkin-render");
    ASSERT_FALSE(tmp_.empty());
    engine::log::setEnabled(false);
    engine::window::install();
    engine::AppConfig c;
    c.mode = engine::AppMode::Windowed;
    c.dataDir = tmp_ / "data";
    c.assetsDir = tmp_ / "assets";
    // Called after the defaults are filled in and before the App is built from c.
    configure(c);
    app_ = std::make_unique<engine::App>(c);
    ASSERT_TRUE(app_->openWindow());
    // Frames as fast as Mesa draws them: the tests wait on state, not on the clock.
    engine::App::setTargetFrameRate(1000);
}

// GoogleTest calls this even when SetUp failed part-way, so app_ may be null and tmp_ empty. The
// app goes first because its data folder lies inside tmp_. The error_code overload keeps a failed
// removal from throwing.
void WindowedTest::TearDown() {
    app_.reset();
    engine::log::setEnabled(true);
    std::error_code ec;
    std::filesystem::remove_all(tmp_, ec);
}

std::shared_ptr<engine::Texture> WindowedTest::capture(const std::string& name) {
    return captureFrame(*app_, tmp_, name);
}

std::shared_ptr<engine::Texture> captureFrame(engine::App& app, const std::filesystem::path& dir,
                                              const std::string& name) {
    const auto path = dir / (name + ".png");
    // This only asks for a shot; the step after it draws the frame and writes the file. Each
    // capture therefore moves the app on by one frame.
    EXPECT_TRUE(engine::Screen::capture(path));
    app.step();
    auto tex = engine::Texture::loadPng(path);
    EXPECT_TRUE(tex) << "no screenshot at " << path;
    // When the variable is set, its value is a folder that receives a copy which outlives
    // TearDown. A shot of the same name is overwritten, and a failed copy does not fail the test.
    if (const char* keep = std::getenv("VOLTKIN_KEEP_SHOTS"); tex && keep) {
        std::error_code ec;
        std::filesystem::create_directories(keep, ec);
        std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    return tex;
}

std::filesystem::path makeTempFolder(const char* prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp creates the folder and writes the chosen name over the X's in place, hence the
    // modifiable string. Failure gives an empty path, which SetUp asserts against.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

namespace {

SDL_Window* window() {
    return SDL_GL_GetCurrentWindow();
}

// Screen pixels (bottom-left origin) to window points (top-left origin).
void toPoints(engine::Vec2 screen, int& x, int& y) {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window(), &ww, &wh);
    SDL_GL_GetDrawableSize(window(), &pw, &ph);
    // Window points and drawable pixels can differ in scale. With a 450 x 800 window and a 900 x
    // 1600 drawable, (300, 1200) becomes x = 300 * 450 / 900 = 150 and y = (1600 - 1200) * 800 /
    // 1600 = 200.
    x = static_cast<int>(screen.x * static_cast<float>(ww) / static_cast<float>(pw));
    y = static_cast<int>((static_cast<float>(ph) - screen.y) * static_cast<float>(wh) /
                         static_cast<float>(ph));
}

}  // namespace

// Queues a move, a press and a release at one point, the move first so that the pointer is already
// there when the button goes down.
void WindowedTest::pushClick(engine::Vec2 screen) {
    int x = 0, y = 0;
    toPoints(screen, x, y);
    const uint32_t id = SDL_GetWindowID(window());
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = id;
    move.motion.x = x;
    move.motion.y = y;
    SDL_PushEvent(&move);
    for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

void pushFinger(uint32_t type, engine::Vec2 screen) {
    int pw = 1, ph = 1;
    SDL_GL_GetDrawableSize(window(), &pw, &ph);
    // SDL gives touches in window fractions from the top-left.
    SDL_Event e{};
    e.type = type;
    // The ids are fixed, so down, motion and up events from separate calls belong to one and the
    // same finger.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 0;
    e.tfinger.windowID = SDL_GetWindowID(window());
    e.tfinger.x = screen.x / static_cast<float>(pw);
    // Flips the axis: y = 200 in a drawable 800 high gives 1 - 0.25 = 0.75.
    e.tfinger.y = 1.0f - screen.y / static_cast<float>(ph);
    SDL_PushEvent(&e);
}

// Only tells the app that the event happened; the real window is not minimised, refocused or
// closed by it.
void WindowedTest::pushWindowEvent(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window());
    e.window.event = static_cast<uint8_t>(event);
    SDL_PushEvent(&e);
}

engine::Vec2 pointOf(const engine::GameObject& go, float u, float v) {
    auto rt = go.getComponent<engine::RectTransform>();
    const auto r = rt->rect();
    return *rt->localToScreen({r.x + r.width * u, r.y + r.height * v});
}

// The casts drop the fraction, so (10.9, 5.2) reads pixel (10, 5).
engine::Vec4 pixelAt(const engine::Texture& shot, engine::Vec2 p) {
    return shot.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

// Takes 0xRRGGBB and ignores higher bits; 0xFF8000 gives about (1, 0.502, 0) with alpha 1.
engine::Vec4 rgba(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, 1.0f};
}

namespace {
std::string show(engine::Vec4 c) {
    std::ostringstream o;
    o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return o.str();
}
}  // namespace

::testing::AssertionResult near(engine::Vec4 a, engine::Vec4 e, float tol) {
    // Each channel must be within tol by itself, the limit included; alpha is not compared.
    const engine::Vec3 d = glm::abs(engine::Vec3(a) - engine::Vec3(e));
    if (d.r <= tol && d.g <= tol && d.b <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour " << show(a) << " is not " << show(e) << " (within " << tol << ")";
}

::testing::AssertionResult differs(engine::Vec4 a, engine::Vec4 o, float atLeast) {
    const engine::Vec3 d = glm::abs(engine::Vec3(a) - engine::Vec3(o));
    // One channel far enough apart is sufficient. With atLeast 0.3, colours that differ by 0.4 in
    // red alone pass, while gaps of 0.2 in all three fail.
    if (std::max({d.r, d.g, d.b}) >= atLeast) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << show(a) << " is (nearly) " << show(o);
}

}  // namespace rendertest
