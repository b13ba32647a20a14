/*
 * Has its own Instance through the base's type parameter.
 */
#pragma once
#include "game/stage/hud/UISignCoverBase.h"

namespace drennvale {

class UISignCoverJump : public UISignCoverBase<UISignCoverJump> {};

}  // namespace drennvale
