#pragma once
// The share button's component of the menus: it has no behaviour.

#include "engine/core/Component.h"

class Game_Share : public engine::Component {};
