#pragma once
// One short-cut portal: the point in front of it, the point inside it, and where the portal
// camera stands. The stage builder shows or hides each portal.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class ShortCutGimmick : public engine::Component {
public:
    engine::Ref<engine::Transform> _doorwayPoint;
    engine::Ref<engine::Transform> _portalPoint;
    engine::Ref<engine::Transform> _cameraPoint;

    engine::Vec3 DoorwayPointPosition() const;
    engine::Vec3 PortalPointPosition() const;
    void Show();
    void Hide();
    void SetCamera();
    void ShowCamera();
    void HideCamera();
};
