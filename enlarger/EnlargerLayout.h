/*
 * Declares the function that describes the enlarger window's controls and menus.
 */
#pragma once

#include "ui/FormLayout.h"

namespace enlarger {

ui::FormLayout enlargerWindowLayout();

}  // namespace enlarger
