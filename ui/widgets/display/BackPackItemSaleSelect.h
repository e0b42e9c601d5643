#pragma once
#include "engine/world/Component.h"

// A marker a layout may carry; it does nothing.
class BackPackItemSaleSelect : public engine::Component {};
