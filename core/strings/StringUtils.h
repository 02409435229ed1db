// StringUtils: conversion of numbers to text.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace StringUtils {

// Fixed-point text of the value: with `decimals` above 0 exactly that many
// decimals, otherwise six decimals without trailing zeros and point; with
// `decimalComma` the point is written as a comma.
TRESK_API CString DoubleToString(double value, int decimals, bool decimalComma);

}  // namespace StringUtils
