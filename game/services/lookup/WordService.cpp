/*
 * Hands the cached Word rows to FindWord, which returns a copy.
 */
#include "game/services/lookup/WordService.h"

#include "game/data/model/DBModel.h"

std::string WordService::GetWord(std::string_view key) const {
    return FindWord(Singleton<DBModel>::I().Game.Word.Values(), key);
}
