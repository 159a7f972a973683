#pragma once
// racesim's command line: options, the race, the trace file and the exit status, with the
// program's output and error lines written to the given streams (main() hands it std::cout and
// std::cerr; the tests hand it string streams).
#include <ostream>
#include <string>
#include <vector>

namespace tools::racesim {

// args[0] is the program's name. The exit status: 0 the race ended in Win or Lose, 2 capped
// before a result or a bad option, 1 the race cannot be built or its files cannot be read or
// written in full.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools::racesim
