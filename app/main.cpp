#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    if (!headless) {
        std::fprintf(stderr, "voltkin: the windowed mode is not built yet; run with --headless\n");
        return 2;
    }
    return 0;
}
