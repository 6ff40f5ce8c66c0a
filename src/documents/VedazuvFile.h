#pragma once

#include "documents/WorkBookXmlFile.h"

// The VedAzuv workspace file "ZevOdiz.xml" in DataDir: read into VedazuvDoc once per program run, the
// first time the workspace is opened, and written at exit after a question. It holds only sheets: no
// reference date, no floating windows, and its dates are used as stored. A file that cannot be read at
// all clears FileName, so the damaged file is never written over.
class TVedazuvFile : public TWorkBookXmlFile
{
public:
    TVedazuvFile();
    ~TVedazuvFile() override;

    // A load has been done, also when there was no file; a failed load leaves it clear.
    bool Loaded = false;

    bool Load();
    // The reader Load uses; errors gets a block per sheet whose windows failed.
    bool Read(QString &errors);

protected:
    TQuorvelDoc *Document() const override;
    QString BuildFailedText() const override;
    QString CheckFailedText() const override;
    QString SaveFailedText() const override;
};
