#pragma once
// The one way tests step frames. With an App running, a frame is App::step. A module test that
// runs without an App steps the same frame through engine::runFrame, the function App::step runs,
// so no test can see a phase order the program does not have.
namespace testsupport {

// One frame of `dt` unscaled seconds. A running App keeps its own dt (1/60 s headless), so with
// an App only the default is accepted.
void stepFrame(double dt = 1.0 / 60);
void stepFrames(int n);

// For module tests without an App: drops main-thread work an earlier test left queued, unrun,
// and puts the clocks back to frame 0, as a new App run would.
void resetFrames();

}  // namespace testsupport

// The name module tests used before; kept while branches in flight still call it.
namespace uitest {
inline void frame(double dt = 1.0 / 60) {
    testsupport::stepFrame(dt);
}
inline void frames(int n) {
    testsupport::stepFrames(n);
}
}  // namespace uitest
