#include "platform/kvstore/JsonObjectFile.h"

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

bool save(const std::filesystem::path& file, const json::Node& object, Status previous) {
    if (previous == Status::Corrupt) {
        const std::filesystem::path aside = file.string() + ".corrupt";
        if (std::rename(file.c_str(), aside.c_str()) == 0)
            engine::log::warn("kvstore: moved the unreadable " + file.string() + " aside to " + aside.string());
    }
    std::string text;
    try {
        text = object.dump(1, '\t');
    } catch (const json::Node::exception&) {
        engine::log::error("kvstore: cannot encode " + file.string());
        return false;
    }
    text += '\n';
    return fs::writeAtomic(file, text, 0600);
}

}  // namespace platform::kvfile
