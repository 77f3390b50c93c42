#include "graphics/OverlapBlitBlitter.h"

COverlapBlitBlitter::~COverlapBlitBlitter() = default;
