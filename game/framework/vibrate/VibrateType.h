/*
 * QFVibrateManager drops None; how the others differ is up to the back end.
 */
#pragma once

enum class VibrateType { None = 0, Heavy = 1, Medium = 2, Selection = 3 };
