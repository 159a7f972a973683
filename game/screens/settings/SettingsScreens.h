#pragma once
// Sets the classes of the settings and privacy screens for their template slots (the catalogue's
// settings, data-sharing and terms popups, the partner row, the five privacy popups, the gear
// overlay and the privacy popups' manager). Call once, before those templates are instantiated.
class SettingsScreens {
public:
    static void Register();
};
