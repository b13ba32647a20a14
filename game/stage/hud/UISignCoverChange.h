/*
 * A distinct type, so its Instance is its own.
 */
#pragma once
#include "game/stage/hud/UISignCoverBase.h"

namespace drennvale {

class UISignCoverChange : public UISignCoverBase<UISignCoverChange> {};

}  // namespace drennvale
