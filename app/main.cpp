#include <cstdio>

#include "app/Launch.h"

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::parseOptions(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "voltkin: %s\n%s", parsed.error.c_str(), app::usage());
        return 2;
    }
    return app::runVoltkin(*parsed.options);
}
