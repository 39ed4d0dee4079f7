// Data lines: the text a monitor of the free-form kind stores in its record's `data` field.
// Items are joined by "<$data_line$>"; empty pieces are skipped and the n-th non-empty piece is
// the output "Data<n>". An item is type markers, optionally "<$Unit$>" and the unit, then ':',
// the label, '=' and the value, e.g. "<$Int$><$Unit$>ms:Round trip=12".
//
// Markers, the first found in this order deciding (anywhere in the item):
//   <$Int$>     int32    numeric   int32
//   <$Int64$>   double   numeric   int64 (the full 64-bit value)
//   <$Float$>   double   numeric   float
//   <$string$>  text               text
//   <$Percent$> double   numeric   double
//   <$Time$>    text               time from "Y-M-D h:m:s" (local); fields the text lacks are 0
//                                  (month and day 1); a text without a number is "时间格式不对"
//   none        text               text
#pragma once

#include <list>
#include <string>

#include "console/data/record_row.h"
#include "console/data/return.h"

// With a definition, fills it from the item (label, flag 1, data type, numeric, unit and its
// display copy); without, stores the item's typed value under `name` in the row.
void ParseDataLineItem(RecordRow& row, const std::string& name, CReturn* definition,
                       const std::string& item);
// Stores every item's value as "Data<n>" in the row.
void ExpandDataLine(const std::string& text, RecordRow& row);
// Appends a new definition "Data<n>" (index n) per item; the list's owner owns them.
void DefineDataLineOutputs(const std::string& text, RecordRow& scratch,
                           std::list<CReturn*>* definitions);
