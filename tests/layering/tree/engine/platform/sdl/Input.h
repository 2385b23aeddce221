/*
 * Pairs an empty type with an include of SDL, its one dependency.
 */
#pragma once
#include <SDL.h>

struct Input {};
