#pragma once

// A market window whose time axis either shows the fixed trading day or follows its data: the small
// intraday chart's "Statikus" and "Dinamikus". The VedAzuv workspace's "Statikus/Dinamikus" button turns
// every one of its windows over through this.
class TTimeAxisSwitch
{
public:
    virtual bool TimeAxisAutomatic() const = 0;
    // Sets the state (never toggles it) and redraws.
    virtual void SetTimeAxisAutomatic(bool automatic) = 0;

protected:
    ~TTimeAxisSwitch() = default;
};
