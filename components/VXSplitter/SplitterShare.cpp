/*
 * Keeps Size and Promile consistent as the area, limits, collapse state and drags change.
 * CalculateSize must run before anything else, since Span, Available and every clamp read the area
 * it stores. Calibrate then sets the first share, SplitterResize follows area changes, and
 * ResizeToSplitter applies a drag through GetPoint, CalculatePromile and CheckMinMaxPercent in
 * that order. Collapsing keeps the share in SavedPromile and expanding restores it.
 */
#include "components/VXSplitter/SplitterShare.h"

#include <algorithm>

namespace {

// Products in 64 bits, so no plausible size can overflow.
int MulDiv(int a, int b, int c)
{
    // Truncates toward zero; c must not be zero, so callers test Span() <= 0 before dividing by
    // it.
    return static_cast<int>(static_cast<long long>(a) * b / c);
}

} // namespace

bool SplitterShare::BarHorizontal() const
{
    return Kind == TVXSplitterType::splkTop || Kind == TVXSplitterType::splkBottom;
}

int SplitterShare::Available() const
{
    return BarHorizontal() ? AvailableHeight : AvailableWidth;
}

int SplitterShare::AreaStart() const
{
    return BarHorizontal() ? ParentRect.Top : ParentRect.Left;
}

int SplitterShare::Span() const
{
    return Available() - SplitterWidth;
}

void SplitterShare::ClampSize()
{
    // The bar width wins when the area is shorter: W=4, A=2 gives Size 4.
    Size = std::max(SplitterWidth, std::min(Size, Available()));
}

void SplitterShare::KeepMinSize()
{
    // A collapsed collapsible splitter stays at bar width below MinSize.
    if (!(Collapsed && CanCollapse)) Size = std::max(Size, MinSize);
    ClampSize();
}

int SplitterShare::SizeAt(int c) const
{
    // For top and left the coordinate is the bar's leading edge on the inner side, so the bar is
    // added: Left 0, W 4, bar at 96 gives 100. For bottom and right the bar is the splitter's
    // leading edge. CoordinateOf is the exact inverse.
    switch (Kind) {
    case TVXSplitterType::splkTop:
        return c - ParentRect.Top + SplitterWidth;
    case TVXSplitterType::splkBottom:
        return ParentRect.Bottom - c;
    case TVXSplitterType::splkLeft:
        return c - ParentRect.Left + SplitterWidth;
    case TVXSplitterType::splkRight:
        return ParentRect.Right - c;
    }
    return 0;
}

int SplitterShare::CoordinateOf(int size) const
{
    switch (Kind) {
    case TVXSplitterType::splkTop:
        return size + ParentRect.Top - SplitterWidth;
    case TVXSplitterType::splkBottom:
        return ParentRect.Bottom - size;
    case TVXSplitterType::splkLeft:
        return size + ParentRect.Left - SplitterWidth;
    case TVXSplitterType::splkRight:
        return ParentRect.Right - size;
    }
    return 0;
}

void SplitterShare::CalculateSize(const SplitterArea& parentClient, const SplitterArea& ownBounds)
{
    // A left splitter at x=20 in a client area 0..300 gets the area 20..300, so A is 280.
    ParentRect = parentClient;
    switch (Kind) {
    case TVXSplitterType::splkTop:
        ParentRect.Top = ownBounds.Top;
        break;
    case TVXSplitterType::splkBottom:
        ParentRect.Bottom = ownBounds.Bottom;
        break;
    case TVXSplitterType::splkLeft:
        ParentRect.Left = ownBounds.Left;
        break;
    case TVXSplitterType::splkRight:
        ParentRect.Right = ownBounds.Right;
        break;
    }
    AvailableWidth = ParentRect.Right - ParentRect.Left;
    AvailableHeight = ParentRect.Bottom - ParentRect.Top;
}

void SplitterShare::CalculatePromile()
{
    // While collapsed the share is kept so an expand can restore it.
    if (Collapsed && CanCollapse) return;
    // Without room beyond the bar there is no share to read.
    if (Span() <= 0) return;
    // A=400, W=4, Size=202 gives 198*1000/396 = 500.
    Promile = std::clamp(MulDiv(Size - SplitterWidth, 1000, Span()), 0, 1000);
}

void SplitterShare::SplitterResize()
{
    if (Collapsed && CanCollapse) return;
    if (Span() <= 0) {
        Size = SplitterWidth;
        return;
    }
    // A=400, W=4, Promile 500 gives 396*500/1000+4 = 202.
    Size = MulDiv(Span(), Promile, 1000) + SplitterWidth;
    KeepMinSize();
}

void SplitterShare::Calibrate()
{
    if (InitialPercentEnabled) {
        Promile = InitialPercent * 10;
        // Collapsed, the initial share is also what an expand restores, while SplitterResize
        // leaves the collapsed size alone.
        if (Collapsed) SavedPromile = Promile;
        SplitterResize();
    } else {
        CalculatePromile();
    }
}

void SplitterShare::CheckMinMaxPercent()
{
    // Before the area is known there is nothing to hold the size to.
    if (Span() <= 0) return;
    const int before = Size;
    const int a = Available();
    // One percent of slack: with MaxPercent 95 the clamp starts above 960 per mille and sets 96%
    // of A, 384 for A=400.
    if (Promile > MaxPercent * 10 + 10) Size = MulDiv(MaxPercent + 1, a, 100);
    if (Promile < MinPercent * 10)
        Size = (Collapsed && CanCollapse) ? SplitterWidth : MulDiv(MinPercent, a, 100);
    KeepMinSize();
    // The share follows the clamped size, or the next resize would undo it.
    if (Size != before) CalculatePromile();
}

bool SplitterShare::SetMinPercent(int v)
{
    // The limits stay strictly ordered; the check runs even on rejection and holds the size to the
    // unchanged limits.
    const bool ok = v >= 0 && v <= 100 && v < MaxPercent;
    if (ok) MinPercent = v;
    CheckMinMaxPercent();
    return ok;
}

bool SplitterShare::SetMaxPercent(int v)
{
    const bool ok = v >= 0 && v <= 100 && v > MinPercent;
    if (ok) MaxPercent = v;
    CheckMinMaxPercent();
    return ok;
}

bool SplitterShare::SetInitialPercent(int v)
{
    // No clamp runs here: the initial share takes effect only through Calibrate.
    if (v < 0 || v > 100 || v < MinPercent || v > MaxPercent) return false;
    InitialPercent = v;
    return true;
}

void SplitterShare::SetCollapsed(bool b)
{
    if (b == Collapsed) return;
    if (b) {
        Collapsed = true;
        SavedPromile = Promile;
        Size = SplitterWidth;
    } else {
        Collapsed = false;
        // Only a collapsible splitter restores its share; otherwise the flag clears and Size stays
        // as it is.
        if (CanCollapse) {
            Promile = SavedPromile;
            SplitterResize();
        }
    }
}

void SplitterShare::SetMinSize(int v)
{
    MinSize = std::max(0, v);
    // With no area measured yet the clamp would force Size down to the bar width.
    if (Available() > 0) KeepMinSize();
}

void SplitterShare::SetCanCollapse(bool b)
{
    if (b == CanCollapse) return;
    // Expand while CanCollapse still holds, or the remembered share is not restored.
    if (!b) SetCollapsed(false);
    CanCollapse = b;
}

BarStop SplitterShare::GetPoint(int c) const
{
    const int l0 = AreaStart();
    const int span = std::max(0, Span());
    // The lowest bar coordinate, one past the MinPercent share: l0 0, span 396, MinPercent 5 gives
    // 19+0+1 = 20.
    const int lower = MulDiv(span, MinPercent, 100) + l0 + 1;
    if (c < lower) {
        // A collapse puts the bar at the area's own start.
        if (CanCollapse) return {l0, true};
        c = lower;
    }
    // The bar never passes the far end of the area.
    const int farEnd = l0 + span;
    // MaxPercent 95 with span 396 gives 376+1 = 377, never past farEnd.
    const int upper =
        MaxPercent >= 100 ? farEnd : std::min(MulDiv(span, MaxPercent, 100) + l0 + 1, farEnd);
    if (c > upper) c = upper;
    // Nor does a drag make the panel smaller than its least size.
    if (SizeAt(c) < MinSize && MinSize <= Available()) c = CoordinateOf(MinSize);
    return {c, false};
}

void SplitterShare::ResizeToSplitter(int c)
{
    const BarStop p = GetPoint(c);
    // The collapse state comes straight from the drag; the min/max check may then move the size
    // and reread the share.
    Collapsed = p.Collapse;
    Size = SizeAt(p.Coordinate);
    ClampSize();
    CalculatePromile();
    CheckMinMaxPercent();
}

int SplitterShare::HintPercent(const BarStop& p) const
{
    if (p.Collapse || Span() <= 0) return 0;
    // Percent of the span from the area start: bar at 198, l0 0, span 396 gives 50.
    return std::clamp(MulDiv(p.Coordinate - AreaStart(), 100, Span()), 0, 100);
}

std::string SplitterShare::HintText(const BarStop& p) const
{
    if (p.Collapse) return "Hide";
    return std::to_string(HintPercent(p)) + " %";
}

SplitterArea SplitterShare::ButtonRect(TVXSplitterType kind, int splitterWidth, int buttonWidth,
                                       int width, int height)
{
    if (kind == TVXSplitterType::splkTop || kind == TVXSplitterType::splkBottom) {
        // Centred along the bar: width 100, button 20 gives 40..60, and the bar's full thickness
        // across.
        const int left = (width - buttonWidth) / 2;
        return {left, 0, left + buttonWidth, splitterWidth};
    }
    const int top = (height - buttonWidth) / 2;
    return {0, top, splitterWidth, top + buttonWidth};
}
