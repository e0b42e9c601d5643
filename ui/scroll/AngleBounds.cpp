/*
 * Formats an angular interval as text; the center is computed from min and extents.
 */
#include "ui/scroll/AngleBounds.h"

#include "engine/text/Format.h"

std::string AngleBounds::ToString() const {
    return engine::Format("AngleBounds: center[{0}],extents[{1}],min[{2}],max[{3}]",
                          {center(), extents_, min_, max_});
}
