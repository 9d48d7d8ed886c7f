#pragma once

// Included by the engine's container headers ahead of any Boost header.
//
// Boost.Container, Boost.Intrusive and Boost.Move force their small helpers inline even in
// unoptimised builds, so each container instance copies them, with their sanitizer checks, into
// every function that uses them: about a quarter of the code of a translation unit that registers
// container types. Unoptimised builds call them instead; optimised builds keep Boost's choice.
// A translation unit that includes Boost first keeps the forced inlining, which is harmless.
#if !defined(__OPTIMIZE__)
#ifndef BOOST_CONTAINER_DISABLE_FORCEINLINE
#define BOOST_CONTAINER_DISABLE_FORCEINLINE
#endif
#ifndef BOOST_INTRUSIVE_DISABLE_FORCEINLINE
#define BOOST_INTRUSIVE_DISABLE_FORCEINLINE
#endif
#ifndef BOOST_MOVE_DISABLE_FORCEINLINE
#define BOOST_MOVE_DISABLE_FORCEINLINE
#endif
#endif
