// racesim: one headless race of a stage of the master data, traced.
#include <iostream>
#include <string>
#include <vector>

#include "tools/racesim/RunCommandLine.h"

int main(int argc, char** argv) {
    return tools::racesim::RunCommandLine(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
