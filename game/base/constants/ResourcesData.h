/*
 * Gives the folder part of resource paths as compile-time text; nothing here joins or checks
 * paths. Values with and without a final slash stand side by side, so look at the value before
 * appending a name to it.
 */
#pragma once
// Resource folders. Those loaded through QFResource lie under BuildInPath; the race's templates
// and materials are loaded from the resource root directly. A trailing "/" is part of the value:
// callers append the name.
#include <string_view>

class ResourcesData {
public:
    static constexpr std::string_view AssetBundlePath = "AssetBundle";
    // QFResource::FullPath puts the slash after this value itself, so one added here would be
    // doubled.
    static constexpr std::string_view BuildInPath = "BuildIn";
    static constexpr std::string_view EncryptPath = "Encrypt";
    static constexpr std::string_view WorkSpace = "WorkSpace";
    // The caller supplies the separator here: "Prefabs/Popup" + "/" + "CmnPopup" becomes
    // "BuildIn/Prefabs/Popup/CmnPopup" in QFResource::FullPath.
    static constexpr std::string_view PopupPath = "Prefabs/Popup";
    static constexpr std::string_view SkinPath = "Prefabs/Skin";
    static constexpr std::string_view SkinPreviewPath = "Prefabs/Skin/Preview";
    static constexpr std::string_view StagePath = "Prefabs/Stage";
    static constexpr std::string_view BgPath = "Prefabs/Bg";
    static constexpr std::string_view Debug = "Prefabs/Debug";
    static constexpr std::string_view InGame = "Prefabs/InGame";
    static constexpr std::string_view UIPath = "Prefabs/Ui";
    static constexpr std::string_view MaterialPath = "Materials/";
    static constexpr std::string_view SkinThumbPath = "Sprites/Skin";
    static constexpr std::string_view MISUC = "Musics";
    static constexpr std::string_view NOTES_DATA = "Notes";
    static constexpr std::string_view SE = "SE";
    static constexpr std::string_view BGM = "BGM";
    static constexpr std::string_view FieldPath = "Fields/";
    static constexpr std::string_view GimmickPath = "Gimmicks/";
    static constexpr std::string_view AfterGimmickPath = "AfterGimmicks/";
    static constexpr std::string_view CharacterPath = "Characters/";
    static constexpr std::string_view CharaMaterialPath = "Materials/Character/";
    // Unlike CharaMaterialPath, this has no final slash, so a name needs "/" before it to land
    // inside the folder.
    static constexpr std::string_view CharaSkinMaterialPath = "Materials/Character/Skin";
    static constexpr std::string_view EffectPath = "Effects/";
    static constexpr std::string_view PrefabPath = "Prefabs/";
    static constexpr std::string_view GoalGimmickPath = "GoalGimmicks/";
    static constexpr std::string_view RateCubeMaterialPath = "Materials/RateCube/";
    static constexpr std::string_view ItemPath = "Item/";
    static constexpr std::string_view TrapPath = "Trap/";
};
