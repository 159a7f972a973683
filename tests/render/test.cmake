set(TEST_LABELS render)
# One window at a time on the shared Xvfb: without a window manager a new window takes the focus
# from the others, which would pause them in mid-test. Other tests still run alongside.
#
# Mesa's driver and the X libraries SDL loads keep allocations to the end and are unloaded before
# LeakSanitizer looks, so it cannot tell them from ours; our code's leaks are caught by the other
# tests, which run the same code headless.
set(TEST_PROPERTIES FIXTURES_REQUIRED xvfb RESOURCE_LOCK xvfb_display
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
set(TEST_DEPS tools_racesim tools_common game_screens)
