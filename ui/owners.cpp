#include "ui/owners.h"

namespace ui {

ScopedClip::ScopedClip(GpGraphics* graphics) : graphics_(graphics) {
    GpRegion* region = nullptr;
    if (!graphics_ || gp::GdipCreateRegion(&region) != kGpOk) return;
    RegionPtr owned(region);
    BOOL infinite = FALSE;
    if (gp::GdipGetClip(graphics_, region) != kGpOk) return;
    // An unclipped Graphics comes back unclipped rather than clipped to a huge rectangle.
    if (gp::GdipIsInfiniteRegion(region, graphics_, &infinite) == kGpOk && infinite) return;
    saved_ = std::move(owned);
}

void ScopedClip::Restore() const {
    if (!graphics_) return;
    if (saved_) gp::GdipSetClipRegion(graphics_, saved_.get(), Gdiplus::CombineModeReplace);
    else gp::GdipResetClip(graphics_);
}

}  // namespace ui
