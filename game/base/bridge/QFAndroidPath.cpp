/*
 * Turns the running App's data folder path into a plain string.
 */
#include "game/base/bridge/QFAndroidPath.h"

#include "engine/core/App.h"

std::string QFAndroidPath::GetInternalFilePath() {
    return engine::App::dataDir().string();
}
