/*
 * Passing itself to the base keeps its Instance separate.
 */
#pragma once
#include "game/stage/hud/UISignCoverBase.h"

namespace drennvale {

class UISignCoverTurn : public UISignCoverBase<UISignCoverTurn> {};

}  // namespace drennvale
