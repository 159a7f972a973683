// Linked whole into every test program. The program runs with XDG_DATA_HOME on a fresh temporary
// folder, so an App left with the default data folder lands there and never in the user's, and a
// test that leaves anything in it fails, which names the test that forgot its own folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/TempDir.h"

namespace {

class DataHomeGuard : public ::testing::Environment {
public:
    void SetUp() override {
        testsupport::tempRoot();  // one line and the end, before any test meets a bad TMPDIR
        if (const char* old = std::getenv("XDG_DATA_HOME")) saved_ = old;
        home_.emplace("voltkin-data-home");
        ::setenv("XDG_DATA_HOME", home_->path.c_str(), 1);
    }
    void TearDown() override {
        std::string left;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(home_->path, ec)) {
            left += ' ';
            left += e.path().string();
        }
        if (!left.empty()) ADD_FAILURE() << "a test wrote into the default data folder, not its own:" << left;
        if (saved_)
            ::setenv("XDG_DATA_HOME", saved_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        home_.reset();
    }

private:
    std::optional<testsupport::TempDir> home_;
    std::optional<std::string> saved_;
};

// gtest owns environments it is handed.
[[maybe_unused]] ::testing::Environment* const g_guard =
    ::testing::AddGlobalTestEnvironment(std::make_unique<DataHomeGuard>().release());

}  // namespace
