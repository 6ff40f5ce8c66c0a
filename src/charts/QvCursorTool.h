#pragma once

#include "chartengine/CursorTool.h"

// A chart's cursor tool. OnActivate and OnDeactivate follow its active state (the chart window
// listens while it restores a workbook).
class TQvCursorTool : public CursorTool
{
    Q_OBJECT
public:
    explicit TQvCursorTool(Chart *chart);

Q_SIGNALS:
    void OnActivate(TQvCursorTool *sender);
    void OnDeactivate(TQvCursorTool *sender);
};

// Moves the target cursor to the source cursor's x, repainting the target's chart once.
void ResyncCursorTool(const CursorTool *source, CursorTool *target);
