/*
 * Gives this sign an Instance separate from the other cover signs.
 */
#pragma once
#include "game/stage/hud/UISignCoverBase.h"

namespace drennvale {

class UISignCover : public UISignCoverBase<UISignCover> {};

}  // namespace drennvale
