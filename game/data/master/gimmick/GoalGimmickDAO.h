/*
 * Supplies the goal_gimmick name, shared by the master-file lookup and the database write.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/gimmick/GoalGimmickDTO.h"

class GoalGimmickDAO : public MasterDAO<GoalGimmickDTO> {
public:
    std::string_view TableName() const override { return "goal_gimmick"; }
};
