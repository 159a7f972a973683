/*
 * Ties the gdpr_partner_link table to GdprPartnerLinkDTO; MasterDAO handles its loading and
 * saving.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/privacy/GdprPartnerLinkDTO.h"

class GdprPartnerLinkDAO : public MasterDAO<GdprPartnerLinkDTO> {
public:
    std::string_view TableName() const override { return "gdpr_partner_link"; }
};
