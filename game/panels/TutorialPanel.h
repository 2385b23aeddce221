#pragma once
#include "game/ui/ShowHidable.h"

/// How to play, shown the first time the game screen opens and from the settings. A plain
/// animated panel; its content is pictures and text built with the shared UI.
class TutorialPanel : public ShowHidable {};
