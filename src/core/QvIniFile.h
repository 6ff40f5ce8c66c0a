#pragma once

#include "platform/IniFile.h"

// The program's settings file "Quorvel.ini" in the per-user data folder. Every read takes its default for a
// missing key; every write reaches the file at once. The file need not exist: the first write creates it.
class TQvIniFile : public IniFile
{
public:
    TQvIniFile();

    static QString defaultFileName();
};

// Created by the start-up after the data folder exists; freed first at exit.
extern TQvIniFile *GlobalIni;
