// The game's log wrappers write through the engine log: its levels, and its switch.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "LogCapture.h"
#include "engine/core/GameObject.h"
#include "game/base/log/DebugLog.h"
#include "game/base/log/QFAdvancedDebugLog.h"
#include "game/base/log/QFDebug.h"
#include "support/TestApp.h"

namespace {

// Offers nothing but ToString, so the row that logs it shows that an object is written through
// that method.
struct Named {
    std::string ToString() const { return "Named#7"; }
};

class LogWrappers : public TestApp {};

TEST_F(LogWrappers, EachCallWritesItsLine) {
    // The rows with a context object capture this by reference, and its name is what appears in
    // their "(on Runner)" suffix.
    auto go = engine::GameObject::create("Runner");
    using C = QFDebug::LogColor;
    // Each row pairs a call with the exact text expected, including level prefix and newline. In
    // the format row, {1} and {0} pick "one" and 3, doubled braces shrink to single ones, and {2}
    // stays as written because there is no third argument.
    const struct {
        const char* what;
        std::function<void()> call;
        std::string line;  // "" for nothing
    } cases[] = {
        {"plain", [] { QFDebug::Log("hello"); }, "[info] hello\n"},
        {"coloured", [] { QFDebug::Log("hello", C::Darkblue); }, "[info] <color=darkblue>hello</color>\n"},
        {"error in red", [] { QFDebug::LogError("bad"); }, "[error] <color=red>bad</color>\n"},
        {"database", [] { QFDebug::DBLog("saved"); }, "[info] <color=maroon>saved</color>\n"},
        {"ads", [] { QFDebug::AdLog("shown"); }, "[info] <color=olive>[AdService] shown</color>\n"},
        {"bundle", [] { QFDebug::ABLog("got"); }, "[info] <color=purple>[AssetBundle] got</color>\n"},
        {"bundle, two arguments", [] { QFDebug::ABLog("got", C::Red); }, ""},
        {"local bundle", [] { QFDebug::LABLog("got"); },
         "[info] <color=olive>[Local AssetBundle] got</color>\n"},
        {"any value", [] { QFAdvancedDebugLog::Log(2.5); }, "[info] 2.5\n"},
        {"an object", [] { QFAdvancedDebugLog::LogWarning(Named{}); }, "[warn] Named#7\n"},
        {"with context", [&] { QFAdvancedDebugLog::LogError("stuck", *go); }, "[error] stuck (on Runner)\n"},
        {"advanced ads", [] { QFAdvancedDebugLog::AdLog("x"); }, "[info] x\n"},
        {"format", [] { DebugLog::LogFormat("{1} of {0} {{ok}} {2}", 3, "one"); },
         "[info] one of 3 {ok} {2}\n"},
        {"exception", [] { DebugLog::LogException(std::runtime_error("boom")); }, "[error] boom\n"},
        {"debug warning with context", [&] { DebugLog::LogWarning(true, *go); }, "[warn] true (on Runner)\n"},
        {"assert", [&] { DebugLog::Assert(false, "never", *go); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each row keeps its output apart from the others. It must exist before
        // the call, since its constructor turns the log on and starts capturing.
        LogCapture capture;
        c.call();
        EXPECT_EQ(capture.Take(), c.line);
    }
}

TEST_F(LogWrappers, FollowTheEngineLogSwitch) {
    LogCapture capture;
    // The capture has just enabled the log, so both switches are cleared after it is built.
    // Forcing has to go too, because it overrides the disabled state, as the next step shows.
    engine::log::setForced(false);
    engine::log::setEnabled(false);
    QFDebug::LogError("hidden");
    QFAdvancedDebugLog::Log("hidden");
    DebugLog::LogFormat("{0}", "hidden");
    engine::log::setForced(true);  // --log
    QFDebug::DBLog("shown");
    // Puts the global log switches back to unforced, Info and enabled before the check.
    engine::log::setForced(false);
    engine::log::setMinLevel(engine::log::Level::Info);
    engine::log::setEnabled(true);
    // One capture spans the whole sequence, so this also proves that the three earlier calls wrote
    // nothing.
    EXPECT_EQ(capture.Take(), "[info] <color=maroon>shown</color>\n");
}

TEST(ColorText, WrapsTheTextWithTheColoursLowerCaseName) {
    EXPECT_EQ(QFDebug::ColorText("t", QFDebug::LogColor::Lightblue), "<color=lightblue>t</color>");
    EXPECT_EQ(QFDebug::ColorText("", QFDebug::LogColor::Black), "<color=black></color>");
    // Pins the numeric value: inserting or reordering colours ahead of Yellow would break this.
    EXPECT_EQ(static_cast<int>(QFDebug::LogColor::Yellow), 17);
}

}  // namespace
