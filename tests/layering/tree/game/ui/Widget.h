/*
 * Holds an empty type that depends on engine/ui directly and on game/rules through Store.h.
 */
#pragma once
#include "engine/ui/Button.h"
#include "game/progress/Store.h"

struct Widget {};
