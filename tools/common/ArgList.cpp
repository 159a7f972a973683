/*
 * Keeps the command-line words in order, each with a mark that tells whether an option has claimed
 * it. Every query marks the words it matches, and the error list reports those left over, so ask
 * for all options before asking for errors. The port parser is independent of this.
 */
#include "tools/common/ArgList.h"

#include <charconv>

namespace tools {

ArgList::ArgList(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) args_.emplace_back(argv[i]);
    used_.assign(args_.size(), false);
}

bool ArgList::Flag(const std::string& name) {
    bool found = false;
    for (size_t i = 0; i < args_.size(); ++i)
        if (!used_[i] && args_[i] == name) used_[i] = found = true;
    return found;
}

std::vector<std::string> ArgList::Values(const std::string& name) {
    std::vector<std::string> values;
    for (size_t i = 0; i < args_.size(); ++i) {
        if (used_[i] || args_[i] != name) continue;
        used_[i] = true;
        if (i + 1 >= args_.size()) {
            errors_.push_back(name + " needs a value");
            continue;
        }
        // The next word is the value even if it looks like an option: in "--a --b", asking for
        // "--a" yields "--b".
        used_[i + 1] = true;
        values.push_back(args_[i + 1]);
        ++i;
    }
    return values;
}

std::optional<std::string> ArgList::Value(const std::string& name) {
    std::vector<std::string> v = Values(name);
    if (v.empty()) return std::nullopt;
    return v.back();
}

std::vector<std::string> ArgList::Errors() const {
    std::vector<std::string> errors = errors_;
    for (size_t i = 0; i < args_.size(); ++i)
        if (!used_[i]) errors.push_back("unknown argument " + args_[i]);
    return errors;
}

std::optional<int> ParsePort(const std::string& text) {
    int port = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    // Requiring the parse to end at the end of the text refuses "80x" and the empty string.
    if (ec != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535)
        return std::nullopt;
    return port;
}

}  // namespace tools
