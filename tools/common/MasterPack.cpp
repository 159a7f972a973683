/*
 * Builds the master archives in memory, environment by environment, and then writes them out as a
 * folder tree. BuildPublishedFiles loads an environment with LoadMasterSet, has CheckRaceValues
 * look at its numbers, joins the tables with MasterText, then masks and zips that text.
 * WritePublishedFiles swaps the finished list into the tree on disk. Faults are gathered as lines
 * of text while the work goes on, so a result can hold files and errors together and the caller
 * has to look at both.
 */
#include "tools/common/MasterPack.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <system_error>

#include "tools/common/CodeUnitMask.h"
#include "tools/common/MasterTable.h"
#include "tools/common/MasterValueCheck.h"
#include "tools/common/ZipBytes.h"

namespace tools {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProjectFolder = "voltkin/";

// App versions from a table become part of a file name, so a slash must not get through and move
// the file to another folder. "1.2.0" passes; "1/2", ".." and the empty string do not.
bool IsPlainFileComponent(const std::string& s) {
    if (s.empty() || s == "." || s == "..") return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
               c == '_' || c == '-';
    });
}

// Environments whose game master is named after the released app version.
bool UsesAppVersionName(const std::string& env) {
    return env == "stg" || env == "prd";
}

// Files of a folder that are not table files are reported: a misspelt table would otherwise be
// silently left out of the published master.
void CheckFolderEntries(const fs::path& dir, bool allowEnvFolder, std::vector<std::string>& errors) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_directory(ec)) {
            if (!(allowEnvFolder && name == "env"))
                errors.push_back(e.path().string() + ": unexpected folder");
            continue;
        }
        if (e.path().extension() != ".json") continue;  // notes and read-me files
        if (!FindTable(e.path().stem().string()))
            errors.push_back(e.path().string() + ": no master table has this name");
    }
    if (ec) errors.push_back(dir.string() + ": cannot be listed");
}

// A fault of a base table shows in every environment that uses it: one line each, naming the
// environments, in the order the faults were first met.
class EnvironmentFaults {
public:
    void add(const std::string& env, const std::string& fault) {
        auto it =
            std::find_if(faults_.begin(), faults_.end(), [&](const auto& f) { return f.first == fault; });
        // insert returns an iterator to the new element, so it stays usable after the vector has
        // grown. Adding at the end keeps the order of first meeting.
        if (it == faults_.end()) it = faults_.insert(faults_.end(), {fault, {}});
        it->second.push_back(env);
    }
    void appendTo(std::vector<std::string>& errors) const {
        for (const auto& [fault, envs] : faults_) {
            // A fault added for dev and stg comes out as one line that begins with "[dev, stg] ".
            std::string line = "[";
            for (size_t i = 0; i < envs.size(); ++i) line += (i ? ", " : "") + envs[i];
            errors.push_back(line + "] " + fault);
        }
    }

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> faults_;
};

}  // namespace

const std::vector<std::string>& KnownEnvironments() {
    static const std::vector<std::string> envs = [] {
        std::vector<std::string> v{"dev", "stg", "prd"};
        for (char c = 'A'; c <= 'O'; ++c) v.push_back(std::string("test") + c);
        return v;
    }();
    return envs;
}

// tables is complete only when errors is empty: a missing or faulty table is reported and left
// out, and the loop goes on to the next one.
MasterSet LoadMasterSet(const fs::path& source, const std::string& env) {
    MasterSet set;
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        set.errors.push_back(source.string() + ": no such folder");
        return set;
    }
    CheckFolderEntries(source, true, set.errors);
    const fs::path envRoot = source / "env";
    if (fs::is_directory(envRoot, ec)) {
        const auto& known = KnownEnvironments();
        // This looks at the whole env folder, not just the environment asked for, so one misspelt
        // folder such as env/tset is an error for whichever environment is loaded. A plain file
        // here is refused too.
        for (const fs::directory_entry& e : fs::directory_iterator(envRoot, ec)) {
            const std::string name = e.path().filename().string();
            if (!e.is_directory(ec) || std::find(known.begin(), known.end(), name) == known.end())
                set.errors.push_back(e.path().string() + ": not a master-data environment");
        }
    }
    const fs::path envDir = envRoot / env;
    if (fs::is_directory(envDir, ec)) CheckFolderEntries(envDir, false, set.errors);

    for (const TableDef& def : MasterTables()) {
        const std::string file = std::string(def.name) + ".json";
        // The environment's file wins as a whole; its rows are not merged with the base table. For
        // stg, env/stg/npc.json is taken if it exists, otherwise npc.json of the source folder.
        fs::path path = envDir / file;
        if (!fs::exists(path, ec)) path = source / file;
        if (!fs::exists(path, ec)) {
            set.errors.push_back((source / file).string() + ": missing");
            continue;
        }
        TableLoad load = LoadTableFile(def, path);
        if (!load.errors.empty()) {
            set.errors.insert(set.errors.end(), load.errors.begin(), load.errors.end());
            continue;
        }
        set.tables.emplace(std::string(def.name), std::move(load.table));
    }
    return set;
}

// The object is joined by hand: a default nlohmann::json object would sort its keys, and the order
// of MasterTables would be lost.
std::string MasterText(const std::map<std::string, nlohmann::json>& tables, MasterKind kind) {
    std::string text = "{\"gameMaster\":{";
    bool first = true;
    for (const TableDef& def : MasterTables()) {
        if (def.master != kind) continue;
        const auto it = tables.find(std::string(def.name));
        if (it == tables.end()) continue;
        if (!first) text += ',';
        first = false;
        text += nlohmann::json(std::string(def.name)).dump();
        text += ':';
        // Compact output with non-ASCII characters kept as UTF-8; an invalid byte sequence becomes
        // U+FFFD, where the default handler would throw.
        text += it->second.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    text += "}}";
    return text;
}

PackResult BuildPublishedFiles(const fs::path& source, std::uint8_t mask,
                               const std::vector<std::string>& envs) {
    PackResult result;
    EnvironmentFaults faults;
    const std::vector<std::string>& list = envs.empty() ? KnownEnvironments() : envs;
    for (const std::string& env : list) {
        const auto& known = KnownEnvironments();
        if (std::find(known.begin(), known.end(), env) == known.end()) {
            result.errors.push_back("\"" + env + "\" is not a master-data environment");
            continue;
        }
        MasterSet set = LoadMasterSet(source, env);
        // CheckRaceValues indexes rows and columns without checking the tables' shape, so it runs
        // only on a set that loaded without errors.
        if (set.errors.empty()) set.errors = CheckRaceValues(set.tables);
        if (!set.errors.empty()) {
            for (const std::string& e : set.errors) faults.add(env, e);
            continue;
        }
        const std::string dir = std::string(kProjectFolder) + "master/" + env + "/";

        std::vector<std::pair<std::string, MasterKind>> names{
            {"version.json.encrypted", MasterKind::Version}};
        if (UsesAppVersionName(env)) {
            const nlohmann::json& released = set.tables.at("released_master");
            const auto& header = released[0];
            // The column is looked up by name since a table file may list its columns in any
            // order.
            const auto col = std::find(header.begin(), header.end(), "app_version") - header.begin();
            std::set<std::string> versions;
            for (size_t r = 2; r < released.size(); ++r) {
                const std::string v = released[r][static_cast<size_t>(col)].get<std::string>();
                if (!IsPlainFileComponent(v)) {
                    faults.add(env, "released_master: app version \"" + v + "\" cannot name a file");
                    continue;
                }
                // Two rows with version 1.2.0 give one 1.2.0_and_game.json.encrypted; without the
                // set the same path would be built twice.
                if (versions.insert(v).second)
                    names.emplace_back(v + "_and_game.json.encrypted", MasterKind::Game);
            }
            // Without this an environment with an empty released_master would publish its version
            // master alone and report nothing.
            if (versions.empty())
                faults.add(env, "released_master has no row, so no game master can be named");
        } else {
            names.emplace_back("game.json.encrypted", MasterKind::Game);
        }

        for (const auto& [entry, kind] : names) {
            PublishedFile f;
            f.path = dir + entry + ".zip";
            f.entryName = entry;
            f.text = MasterText(set.tables, kind);
            const std::optional<std::string> scrambled = ApplyCodeUnitMask(f.text, mask);
            if (!scrambled) {
                result.errors.push_back(f.path + ": the master text is not valid UTF-8");
                continue;
            }
            std::optional<std::string> zip = MakeZip(entry, *scrambled);
            if (!zip) {
                result.errors.push_back(f.path + ": the archive could not be made");
                continue;
            }
            f.bytes = std::move(*zip);
            result.files.push_back(std::move(f));
        }
    }
    faults.appendTo(result.errors);
    return result;
}

// files has to be the complete set: whatever else lies under the master folder is removed, so
// passing only dev's files would delete those of stg and prd.
std::vector<std::string> WritePublishedFiles(const fs::path& out, const std::vector<PublishedFile>& files) {
    std::vector<std::string> errors;
    std::error_code ec;
    const fs::path master = out / kProjectFolder / "master";
    // Each file replaces its old copy in one rename, and what the new set lacks goes last: a
    // content service serving the tree meanwhile finds every file, old or new, never none.
    std::set<fs::path> written;
    for (const PublishedFile& f : files) {
        const fs::path target = out / f.path;
        fs::create_directories(target.parent_path(), ec);
        // The temporary file lies beside its target, because a rename cannot cross file systems.
        const fs::path tmp = target.string() + ".tmp";
        {
            // The inner block closes the stream before the rename, so the buffered bytes have been
            // handed to the file when it takes its final name.
            std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
            o.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
            if (!o) {
                errors.push_back(tmp.string() + ": cannot be written");
                continue;
            }
        }
        fs::rename(tmp, target, ec);
        if (ec) {
            errors.push_back(target.string() + ": cannot be written");
            continue;
        }
        // Normalised here and in the walk below, so that "./cdn/x" and "cdn/x" compare equal.
        written.insert(target.lexically_normal());
    }
    std::vector<fs::path> folders;
    if (!fs::exists(master, ec)) return errors;
    for (auto it = fs::recursive_directory_iterator(master, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path p = it->path().lexically_normal();
        // A link to a folder is handled like a file: the link is removed, not what it points to.
        // Real folders wait, since their contents are still to be visited.
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            folders.push_back(p);
        } else if (!written.count(p) && !fs::remove(p, ec)) {
            errors.push_back(p.string() + ": cannot be removed");
        }
    }
    if (ec) errors.push_back(master.string() + ": cannot be cleared of old files");
    // Deepest first; a folder that still holds published files stays.
    std::sort(folders.begin(), folders.end(), [](const fs::path& a, const fs::path& b) { return a > b; });
    // fs::remove fails on a folder that is not empty and the error is ignored, which is what
    // leaves the folders in use standing.
    for (const fs::path& d : folders) fs::remove(d, ec);
    return errors;
}

}  // namespace tools
