#pragma once

// The polling intervals of the feeds in seconds. The heartbeat replaces them.
struct TFreshInt
{
    double IntraInterval = 1.5;
    double Best5Interval = 2.0;
    double ArfolyamInterval = 15.0;

    // An interval as the service sent it, made usable: anything that is not a finite number of at least
    // half a second becomes half a second, and a value beyond a timer's range is capped at it.
    static double Sanitized(double seconds);
    // Whole milliseconds of a sanitized interval, for the worker's timer.
    static int ToMsecs(double seconds);
};
