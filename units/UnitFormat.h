// enUnitFormat, the seven ways a value is written, and enUnitPrec, its
// precision: decimals for the decimal formats, the denominator 2^precision
// for the fraction formats.
#pragma once

enum enUnitFormat : int {
    eUnitFormatDecimal = 0,
    eUnitFormatFraction = 1,
    // Feet and decimal inches.
    eUnitFormatImperialEngineering = 2,
    // Feet, inches and fractions of an inch.
    eUnitFormatImperialArchitectural = 3,
    eUnitFormatDecimalTrimmed = 4,
    eUnitFormatYesNo = 5,
    eUnitFormatTrueFalse = 6,
};

enum enUnitPrec : int {
    eUnitPrec0 = 0,
    eUnitPrec1,
    eUnitPrec2,
    eUnitPrec3,
    eUnitPrec4,
    eUnitPrec5,
    eUnitPrec6,
    eUnitPrec7,
    eUnitPrec8,
};
