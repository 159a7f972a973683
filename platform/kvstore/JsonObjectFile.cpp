#include "platform/kvstore/JsonObjectFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "platform/fs/Files.h"

namespace platform::kvfile {

Loaded load(const std::filesystem::path& file) {
    Loaded out;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return out;
    auto text = fs::readAll(file);
    if (!text) {
        out.status = Status::Corrupt;
        return out;
    }
    auto doc = json::parse(*text);
    if (!doc || !doc->is_object()) {
        engine::log::warn("kvstore: " + file.string() + " is not a JSON object; read as empty");
        out.status = Status::Corrupt;
        return out;
    }
    out.status = Status::Ok;
    out.object = std::move(*doc);
    return out;
}

bool storable(const json::Node& value) {
    try {
        (void)value.dump();
        return true;
    } catch (const json::Node::exception&) {
        return false;
    }
}

std::optional<std::filesystem::path> setAside(const std::filesystem::path& file) {
    // link() never replaces an existing name, so an earlier damaged copy is never overwritten.
    for (int n = 0; n < 1000; ++n) {
        std::string aside = file.string() + ".corrupt";
        if (n > 0) aside.append(".").append(std::to_string(n));
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            engine::log::warn("kvstore: moved the unreadable " + file.string() + " aside to " + aside);
            return aside;
        }
        if (errno != EEXIST) break;
    }
    engine::log::error("kvstore: cannot move the unreadable " + file.string() +
                       " aside; it is kept in place");
    return std::nullopt;
}

bool save(const std::filesystem::path& file, const json::Node& object, Status previous) {
    // Without its copy set aside, a damaged file is not replaced: it may hold the only copy of a value.
    if (previous == Status::Corrupt && !setAside(file)) return false;
    std::string text;
    try {
        // Unindented: an indented dump grows with the square of the nesting depth.
        text = object.dump();
    } catch (const json::Node::exception&) {
        engine::log::error("kvstore: cannot encode " + file.string());
        return false;
    }
    text += '\n';
    return fs::writeAtomic(file, text, 0600);
}

}  // namespace platform::kvfile
