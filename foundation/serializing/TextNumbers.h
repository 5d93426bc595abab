#pragma once

#include <string_view>

// Parsers for numbers stored as text. Back ends that keep every value as text
// (value trees read from XML) and hand-edited files hand the property
// functions numbers in this form.
namespace TQ::Serializing
{
// Base-10 signed integer: leading white space is skipped, an optional sign,
// then digits up to the first character that cannot continue the number
// ("12abc" is 12). Fails when no digit is found or the value does not fit in
// 32 bits.
bool parseInt32(std::string_view text, int& result);

// Decimal or exponent number ("0.5abc" is 0.5, "1e3" is 1000): leading white
// space is skipped. Hexadecimal, "inf" and "nan" are not numbers. Fails when no
// number is found or the value overflows or underflows a double.
bool parseDouble(std::string_view text, double& result);
} // namespace TQ::Serializing
