/*
 * Holds an empty type and leans on the engine's core without using it.
 */
#pragma once
#include "engine/core/Log.h"

struct Button {};
