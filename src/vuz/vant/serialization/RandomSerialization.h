#pragma once

namespace Vant {

class Random;
class Serializer;
class TypeRegistry;

// The generator as its text field "state": the multiplier, the increment (0) and the state in
// decimal. Reading takes the state only from a text that parses and names this multiplier and
// increment 0; otherwise the generator is left as it was. True in both directions; a serializer of
// any other direction ends the process.
bool SerializeRandomState(Serializer& serializer, Random& random);

// Files "Random" with a type serializer that serializes a generator as its state. Running it again
// only sets the same serializer. Queued as the type's registration.
void RegisterRandomType(TypeRegistry& registry);

} // namespace Vant
