#pragma once
// How a stage ended. The analytics service sends the same values, so both use one enumeration.
#include "game/services/analytics/AnalyticsService.h"

using ResultType = AnalyticsService::ResultType;
