#pragma once

namespace Vant {

class TypeIds;
class MemoryStream;

// Registers every non-empty line of an entity types file (from the stream's position) as an entity
// type name, taken whole, and logs each with its id under the header line. A name that finds the
// registry full is reported and left out.
void RegisterEntityTypeNames(MemoryStream& text, TypeIds& ids);

} // namespace Vant
