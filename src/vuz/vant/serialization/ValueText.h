#pragma once

#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

class Type;
class UtfString;

// Value <-> text by type record, the form values take in text archives and databases:
// - "int64", "int", "short": signed decimal; "uint64", "uint", "ushort": unsigned decimal;
// - "int8" and "uchar": the byte's unsigned value in decimal;
// - "float" and "double": the shortest text that reads back as the same value ("inf", "nan");
// - "bool": "0" or "1"; "char": the one character;
// - "String" and "NarrowString": the text; "IdString" and "StringHash": the text registered for the
//   hash (empty when none is);
// - an enumeration: its underlying integer.
// Any other type has no text form: false, with the text unchanged.
bool ToString(UtfString& text, const Type& type, const void* value);

// The reverse; false, with the value unchanged, when the text is no value of the type.
// - Integers: an optional "-" (signed types only), then decimal digits up to the first other
//   character, at least one, and no overflow. "int8" takes -128 to 255, so that the byte written
//   as its unsigned value reads back.
// - "float" and "double": the general number form read from the start ("inf" and "nan" too).
// - "bool": only the integers 0 and 1; "char": exactly one character.
// - The string types take the text; "IdString" and "StringHash" the hash of the text (registering
//   the text).
bool FromString(void* value, const Type& type, UtfStringView text);

// True for the types listed above by name: those with a text form of their own.
bool IsPrimitiveType(const Type& type);

// The record of an enumeration's underlying integer: the one its entries were built with, else the
// unsigned primitive of the enumeration's size. Null for a type that is no enumeration, or of a
// size no integer has.
const Type* GetEnumUnderlyingType(const Type& type);

} // namespace Vant
