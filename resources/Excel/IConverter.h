#pragma once

// The spreadsheet converters are the CSV converters of the same names (same keys,
// value types, reading and writing rules and warnings), named in this namespace.

#include "resources/Csv/BoolArrConverter.h"
#include "resources/Csv/BoolConverter.h"
#include "resources/Csv/FloatArrConverter.h"
#include "resources/Csv/FloatConverter.h"
#include "resources/Csv/IConverter.h"
#include "resources/Csv/IntArrArrConverter.h"
#include "resources/Csv/IntArrConverter.h"
#include "resources/Csv/IntConverter.h"
#include "resources/Csv/MaskConverter.h"
#include "resources/Csv/StringArrConverter.h"
#include "resources/Csv/StringConverter.h"

namespace Velmo::Excel {

using IConverter = Csv::IConverter;
using IntConverter = Csv::IntConverter;
using BoolConverter = Csv::BoolConverter;
using FloatConverter = Csv::FloatConverter;
using StringConverter = Csv::StringConverter;
using FloatArrConverter = Csv::FloatArrConverter;
using IntArrConverter = Csv::IntArrConverter;
using MaskConverter = Csv::MaskConverter;
using StringArrConverter = Csv::StringArrConverter;
using BoolArrConverter = Csv::BoolArrConverter;
using IntArrArrConverter = Csv::IntArrArrConverter;

} // namespace Velmo::Excel
