#pragma once
// Whether this launch is the first: no first-boot time has been saved yet.
class LoadingModel {
public:
    bool IsFirstBoot() const;
};
