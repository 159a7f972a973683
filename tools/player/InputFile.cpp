/*
 * Turns the text of an input script into an engine::InputScript plus a list of named taps.
 * LoadInputScript reads the file up to the size limit and hands the text to ParseInputScript,
 * which works line by line and stops at the first bad one. Failure is reported through the error
 * string, and the script is then left empty.
 */
#include "tools/player/InputFile.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace tools::player {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word must be a number in range: "12x" fails because parsing stops before the x, and
// "+5" fails because from_chars takes no plus sign.
template <class T>
bool Number(const std::string& s, T& v) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

InputFileLoad ParseInputScript(const std::string& text, const std::string& name, const InputRules& rules) {
    InputFileLoad result;
    engine::InputScript script;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        const auto w = Words(line);
        // Splitting on whitespace first means an indented '#' line is skipped too, and the
        // carriage return of a Windows line ending vanishes.
        if (w.empty() || w[0][0] == '#') continue;
        const std::string at = name + ":" + std::to_string(lineNo);
        const std::string where = at + ": ";
        int64_t frame = 0;
        if (w.size() < 2 || !Number(w[0], frame) || frame < 1) {
            result.error = where + "expected FRAME KIND ...";
            return result;
        }
        if (frame > rules.lastFrame) {
            result.error = where + "frame " + w[0] + " is past " + rules.lastFrameName + " " +
                           std::to_string(rules.lastFrame);
            return result;
        }
        // The event calls below carry no frame of their own, so the frame has to be set before
        // them.
        script.at(frame);
        const std::string& kind = w[1];
        // Where named taps are not allowed, a tap line falls through to the checks below and ends
        // in an error.
        if (kind == "tap" && rules.namedTaps) {
            if (w.size() < 3) {
                result.error = where + "tap needs the name of a UI object";
                return result;
            }
            std::string object = w[2];
            // Words are rejoined with single spaces, so "tap Start  Btn" looks for "Start Btn".
            for (size_t i = 3; i < w.size(); ++i) object += " " + w[i];
            result.taps.push_back({frame, std::move(object), at});
            continue;
        }
        if (kind == "key") {
            int key = 0;
            if (w.size() != 3 || !Number(w[2], key)) {
                result.error = where + "key needs one keycode";
                return result;
            }
            script.key(key);
            continue;
        }
        float x = 0, y = 0;
        // from_chars accepts "inf" and "nan" as floats, hence the separate finite test.
        if (w.size() != 4 || !Number(w[2], x) || !Number(w[3], y) || !std::isfinite(x) || !std::isfinite(y)) {
            result.error = where + kind + " needs two finite numbers";
            return result;
        }
        if (kind == "joystick")
            script.joystick({x, y});
        else if (kind == "press")
            script.press({x, y});
        else if (kind == "move")
            script.move({x, y});
        else if (kind == "release")
            script.release({x, y});
        else {
            result.error = where + "unknown event " + kind;
            return result;
        }
    }
    // Set only once every line has parsed, so a caller never gets half a script; taps may already
    // hold entries when an error is returned.
    result.script = std::move(script);
    return result;
}

InputFileLoad LoadInputScript(const std::string& path, const InputRules& rules) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return {std::nullopt, {}, path + ": is a folder, not an input script"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, {}, path + ": cannot be read"};
    // Read in pieces, so that a pipe or a huge file stops at the limit.
    std::string text;
    char piece[1 << 16];
    // The last read usually comes up short and fails the stream, yet gcount still counts its
    // bytes; without that second test the file's tail would be lost.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxInputBytes)
            return {std::nullopt, {}, path + ": more than an input script's 64 MiB"};
    }
    // Reaching the end also stops the loop, so bad() is what tells a read error from a normal
    // finish.
    if (in.bad()) return {std::nullopt, {}, path + ": cannot be read"};
    return ParseInputScript(text, path, rules);
}

}  // namespace tools::player
