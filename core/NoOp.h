#pragma once
// The shared do-nothing body of virtual operations that take one argument.

template <class T> inline void NoOpOneArgument(const T&) {}
