/*
 * Settles bad options (exit 2) and help (exit 0) itself; otherwise the exit code is runVoltkin's
 * result, passed on unchanged.
 */
#include <cstdio>

#include "app/Launch.h"

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::parseOptions(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "voltkin: %s\ntry voltkin --help\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(app::usage(), stdout);
        return 0;
    }
    return app::runVoltkin(*parsed.options);
}
