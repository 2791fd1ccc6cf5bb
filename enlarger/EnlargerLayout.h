#pragma once

#include "FormLayout.h"

namespace enlarger {

ui::FormLayout enlargerWindowLayout();

}  // namespace enlarger
