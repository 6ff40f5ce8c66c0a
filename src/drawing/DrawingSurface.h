#pragma once

class QWidget;

// What a drawing tool needs of the chart panel it draws on. The chart panels implement it, so the
// drawing layer knows no chart class.
class DrawingSurface
{
public:
    // The widget the drawings are painted on; it parents the tool.
    virtual QWidget *SurfaceWidget() = 0;
    // Drops what was drawn and paints the surface again.
    virtual void Invalidate() = 0;

protected:
    ~DrawingSurface() = default;
};
