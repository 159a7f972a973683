#pragma once
// Resources: typed assets by path, cached.
//
// - Paths are '/'-separated segments of [A-Za-z0-9_-]+, no extension ("BuildIn/SE/Tap"). Any
//   other path (.., empty segments, absolute, dots, spaces) is treated as missing and logged;
//   this matters for names that come from downloaded data.
// - An entry registered in code (add) wins. Otherwise a file loader registered for the type reads
//   <assetsDir>/<path>.<ext> (first extension that exists).
// - load<T> returns a shared handle or an empty one, never throws, and caches: two loads of one
//   path give the same object. unloadUnused() drops only entries nobody else holds.
// - Look-up is by exact path; fallbacks by name are the caller's business.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
public:
    static bool isValidPath(std::string_view path);

    template <class T>
    static std::shared_ptr<T> load(std::string_view path) {
        return std::static_pointer_cast<T>(loadErased(typeid(T), path));
    }
    // Registers a code-built entry; the factory runs on the first load. Returns false (logged)
    // for an invalid path. A later add replaces the entry and drops its cached value.
    template <class T>
    static bool add(std::string path, std::function<std::shared_ptr<T>()> factory) {
        return addErased(typeid(T), std::move(path),
                         [f = std::move(factory)]() -> std::shared_ptr<void> { return f ? f() : nullptr; });
    }
    template <class T>
    static bool addValue(std::string path, std::shared_ptr<T> value) {
        return add<T>(std::move(path), [v = std::move(value)] { return v; });
    }
    // Loader for files under assetsDir, tried with each extension in order ("png", "wav").
    template <class T>
    static void setFileLoader(std::vector<std::string> extensions,
                              std::function<std::shared_ptr<T>(const std::filesystem::path&)> loader) {
        setFileLoaderErased(typeid(T), std::move(extensions),
                            [l = std::move(loader)](const std::filesystem::path& p) -> std::shared_ptr<void> {
                                return l ? l(p) : nullptr;
                            });
    }
    template <class T>
    static bool has(std::string_view path) {
        return hasErased(typeid(T), path);
    }

    static void unloadUnused();
    // Drops every cached value (registrations stay).
    static void clearCache();
    // Drops registrations and cache (tests).
    static void clearRegistrations();
    static void setAssetsDir(std::filesystem::path dir);
    static const std::filesystem::path& assetsDir();
    static size_t cachedCount();

private:
    using Factory = std::function<std::shared_ptr<void>()>;
    using FileLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;
    static std::shared_ptr<void> loadErased(std::type_index type, std::string_view path);
    static bool addErased(std::type_index type, std::string path, Factory f);
    static void setFileLoaderErased(std::type_index type, std::vector<std::string> ext, FileLoader l);
    static bool hasErased(std::type_index type, std::string_view path);
};

}  // namespace engine
