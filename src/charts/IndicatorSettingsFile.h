#pragma once

#include "charts/IndData.h"
#include "platform/XmlDocument.h"

// "SetupIndikator.xml" in the data folder: the indicator set a new chart starts with, written by the
// settings dialog. The root "SetupIndikatorFile" holds one element "Ind<n>" per indicator with its kinds,
// each holding one element "Cycle<p>" per chart period code with that period's settings. Readers take the
// children by position and never look at element names.
class IndicatorSettingsFile
{
public:
    // Whose defaults fill a missing or unreadable attribute: the dialog's rising and falling colours are
    // green and red, a chart's are no colour.
    enum class Reader
    {
        Dialog,
        Chart
    };
    enum class Status
    {
        Missing,
        Loaded,
        Broken
    };

    static QString defaultFileName();

    // Broken: the file exists but is not a well-formed document; errorString() says why and nothing is
    // read from it.
    Status load(const QString &fileName);
    Status status() const { return m_status; }
    QString errorString() const { return m_error; }
    // A Broken load in the user's words: which file could not be read.
    QString brokenFileText() const;
    // True for a Broken load that is the first one of this file as it is now: its error is shown once,
    // not again by every chart that reads the same file.
    bool firstReport() const { return m_firstReport; }

    // One list per indicator element, its records set through the setters; a period without an element
    // keeps the values of a new list. Empty unless the file was loaded.
    IndDataListVector lists(Reader reader) const;
    // The settings element of an indicator for a period; null when the file has none.
    XmlNode periodElement(int indicator, int period) const;

    // Writes the lists, overwriting the file. With samePeriod 0..9 every period element carries that
    // period's values.
    bool save(const QString &fileName, const IndDataListVector &lists, int samePeriod = -1);

private:
    XmlDocument m_document;
    QString m_fileName;
    Status m_status = Status::Missing;
    QString m_error;
    bool m_firstReport = false;
};
