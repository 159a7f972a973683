/*
 * Ties the word table to WordDTO for MasterDAO's shared loading code.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/config/WordDTO.h"

class WordDAO : public MasterDAO<WordDTO> {
public:
    std::string_view TableName() const override { return "word"; }
};
