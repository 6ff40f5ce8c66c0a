#pragma once

#include <QApplication>
#include <QByteArray>
#include <benchmark/benchmark.h>

// Benchmarks of widgets and pictures run under the offscreen platform with one application object.
inline int runQtBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
