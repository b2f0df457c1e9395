// Skinned text drawing: DrawSkinText, the glow and shadow effects, UiTextFormat.
#pragma once

#include "ui/records.h"
